// The texts of the sheet shell.
export const DISCARD_CONFIRMATION = {
  title: "Cambios sin guardar",
  message: "Hay cambios sin guardar en esta ficha. Si vuelves ahora, se perderán.",
  confirmText: "Descartar cambios",
  cancelText: "Seguir editando",
} as const;
