// The dominant colours of a picture by a modified median cut: sample every tenth pixel (skipping nearly
// transparent and nearly white ones), split the box of colours with the widest spread near its median until
// there are enough boxes, and give each box's mean colour, most populous box first.

type Rgb = readonly [number, number, number];

const SAMPLE_STEP = 10;
const MIN_ALPHA = 125;
const WHITE_ABOVE = 250;

/** The pixels that count, from RGBA bytes. */
export function samplePixels(rgba: ArrayLike<number>): Rgb[] {
  const pixels: Rgb[] = [];
  const count = Math.floor(rgba.length / 4);
  for (let i = 0; i < count; i += SAMPLE_STEP) {
    const at = i * 4;
    const r = rgba[at] ?? 0;
    const g = rgba[at + 1] ?? 0;
    const b = rgba[at + 2] ?? 0;
    const a = rgba[at + 3] ?? 0;
    if (a < MIN_ALPHA) continue;
    if (r > WHITE_ABOVE && g > WHITE_ABOVE && b > WHITE_ABOVE) continue;
    pixels.push([r, g, b]);
  }
  return pixels;
}

function spread(box: readonly Rgb[], channel: 0 | 1 | 2): number {
  let low = 255;
  let high = 0;
  for (const pixel of box) {
    low = Math.min(low, pixel[channel]);
    high = Math.max(high, pixel[channel]);
  }
  return high - low;
}

function widest(box: readonly Rgb[]): { channel: 0 | 1 | 2; range: number } {
  const ranges = ([0, 1, 2] as const).map((channel) => ({ channel, range: spread(box, channel) }));
  return ranges.reduce((best, next) => (next.range > best.range ? next : best));
}

function mean(box: readonly Rgb[]): Rgb {
  let [r, g, b] = [0, 0, 0];
  for (const pixel of box) {
    r += pixel[0];
    g += pixel[1];
    b += pixel[2];
  }
  return [Math.round(r / box.length), Math.round(g / box.length), Math.round(b / box.length)];
}

/**
 * Where to split a sorted box: at the change of value nearest to the median, so that pixels of one value
 * on the channel stay together (a plain median would split a large patch of one colour in two).
 */
function cutNearMedian(sorted: readonly Rgb[], channel: 0 | 1 | 2): number {
  const half = Math.ceil(sorted.length / 2);
  let best = -1;
  for (let i = 1; i < sorted.length; i++) {
    if (sorted[i - 1]![channel] === sorted[i]![channel]) continue;
    if (best < 0 || Math.abs(i - half) < Math.abs(best - half)) best = i;
  }
  return best < 0 ? half : best;
}

const hex = (color: Rgb) => `#${color.map((channel) => channel.toString(16).padStart(2, "0")).join("")}`;

/** Up to `count` colours, "#" and two lower-case hexadecimal digits per channel; none when no pixel counts. */
export function dominantColors(rgba: ArrayLike<number>, count = 3): string[] {
  const boxes: Rgb[][] = [samplePixels(rgba)];
  if (boxes[0]!.length === 0) return [];
  while (boxes.length < count) {
    // Split the box whose widest channel spreads most; a box of one colour cannot be split.
    let target = -1;
    let targetRange = 0;
    boxes.forEach((box, index) => {
      const { range } = widest(box);
      if (box.length > 1 && range > targetRange) {
        target = index;
        targetRange = range;
      }
    });
    if (target < 0) break;
    const box = boxes[target]!;
    const { channel } = widest(box);
    const sorted = [...box].sort((a, b) => a[channel] - b[channel]);
    const cut = cutNearMedian(sorted, channel);
    boxes.splice(target, 1, sorted.slice(0, cut), sorted.slice(cut));
  }
  return boxes
    .filter((box) => box.length > 0)
    .sort((a, b) => b.length - a.length)
    .map((box) => hex(mean(box)));
}
