// The cover shown for a novel without one (or whose picture cannot be loaded): a picture made here,
// so nothing is fetched from the network.
const SVG = `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 600 800">
<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">
<stop offset="0" stop-color="#1e293b"/><stop offset="0.55" stop-color="#312e81"/><stop offset="1" stop-color="#0f172a"/>
</linearGradient></defs>
<rect width="600" height="800" fill="url(#g)"/>
<g fill="none" stroke="#ffffff" stroke-opacity="0.18" stroke-width="10" stroke-linejoin="round">
<path d="M300 330c-50-30-110-40-170-34v220c60-6 120 4 170 34 50-30 110-40 170-34V296c-60-6-120 4-170 34z"/>
<path d="M300 330v220"/>
</g>
</svg>`;

export const STOCK_COVER = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(SVG)}`;
