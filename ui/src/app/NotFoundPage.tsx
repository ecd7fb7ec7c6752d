export function NotFoundPage() {
  return (
    <main className="flex min-h-screen flex-col items-center justify-center gap-4 p-8 text-center">
      <h1 className="text-3xl">Página no encontrada</h1>
      <p>La página que buscas no existe.</p>
      <a href="/" className="underline">
        Volver al inicio
      </a>
    </main>
  );
}
