// The last days' words against the goal, drawn with recharts.
import { Bar, CartesianGrid, ComposedChart, Line, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import type { ChartDay } from "./dashboardRules";

export function DaysChart({ days }: { days: readonly ChartDay[] }) {
  return (
    <ResponsiveContainer width="100%" height="100%">
      <ComposedChart data={[...days]} margin={{ top: 4, right: 4, bottom: 0, left: -16 }}>
        <CartesianGrid stroke="rgba(255,255,255,0.05)" vertical={false} />
        <XAxis dataKey="label" tick={{ fill: "rgba(255,255,255,0.35)", fontSize: 10 }} tickLine={false} axisLine={false} interval={4} />
        <YAxis tick={{ fill: "rgba(255,255,255,0.35)", fontSize: 10 }} tickLine={false} axisLine={false} width={48} />
        <Tooltip
          cursor={{ fill: "rgba(255,255,255,0.04)" }}
          contentStyle={{ background: "#111827", border: "1px solid rgba(255,255,255,0.1)", borderRadius: 12, fontSize: 12 }}
          labelFormatter={(_, payload) => String(payload?.[0]?.payload?.date ?? "")}
          formatter={(value, name) => [Number(value).toLocaleString(), name === "words" ? "Palabras" : "Meta"]}
        />
        <Bar dataKey="words" fill="var(--brand)" radius={[4, 4, 0, 0]} isAnimationActive={false} />
        <Line dataKey="goal" stroke="#fbbf24" strokeWidth={2} dot={false} type="stepAfter" isAnimationActive={false} />
      </ComposedChart>
    </ResponsiveContainer>
  );
}
