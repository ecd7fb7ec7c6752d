// The personality radar: one axis per trait, the first pointing up and the others clockwise; a trait at
// −3 sits at one tenth of the radius, at 3 on the rim. Drawn by recharts in a 200 × 200 box.
import { PolarAngleAxis, PolarGrid, PolarRadiusAxis, Radar, RadarChart } from "recharts";
import type { Trait } from "@/data/characterMetadata";
import { axisLabel, RADAR_RADIUS, radarShare } from "./sheetRules";

const SIZE = 200;
const CENTRE = SIZE / 2;
const LABEL_DISTANCE = 85;
const RINGS = [0.2, 0.4, 0.6, 0.8, 1].map((share) => share * RADAR_RADIUS);
const ACCENT = "#3b82f6";

interface AxisTickProps {
  index?: number;
  payload?: { value?: string };
}

export function PersonalityRadar({ traits }: { traits: readonly Trait[] }) {
  const data = traits.map((trait) => ({ axis: axisLabel(trait), share: radarShare(trait.value) }));
  const count = traits.length;
  const tick = ({ index = 0, payload }: AxisTickProps) => {
    const angle = (index * 2 * Math.PI) / count - Math.PI / 2;
    return (
      <text
        x={CENTRE + LABEL_DISTANCE * Math.cos(angle)}
        y={CENTRE + LABEL_DISTANCE * Math.sin(angle)}
        textAnchor="middle"
        dominantBaseline="middle"
        className="fill-white/60 text-[9px] font-semibold uppercase"
      >
        {payload?.value}
      </text>
    );
  };
  return (
    // Labels of the side axes reach past the 200-pixel box: the drawing may overflow it.
    <div data-testid="personality-radar" className="flex justify-center [&_svg]:overflow-visible">
      <RadarChart width={SIZE} height={SIZE} cx={CENTRE} cy={CENTRE} outerRadius={RADAR_RADIUS} data={data} startAngle={90} endAngle={-270} margin={{ top: 0, right: 0, bottom: 0, left: 0 }}>
        <PolarGrid gridType="polygon" polarRadius={RINGS} stroke="rgba(255,255,255,0.1)" />
        <PolarAngleAxis dataKey="axis" tick={tick} tickLine={false} axisLine={false} />
        <PolarRadiusAxis domain={[0, 1]} tick={false} axisLine={false} />
        <Radar dataKey="share" stroke={ACCENT} strokeWidth={2} strokeLinejoin="round" fill={ACCENT} fillOpacity={0x20 / 0xff} />
      </RadarChart>
    </div>
  );
}
