// Draws the map pages' support files from public-domain atlas data: the USA and Europe
// maps as SVG (u50.svg, euro.svg) and the two map page templates, with every place's
// marker placeholder where the place lies on its map.
//
//   node draw_maps.mjs ATLAS_DIR OUT_DIR TEMPLATE_DIR
//
// ATLAS_DIR holds node_modules with us-atlas, world-atlas, d3-geo and topojson-client
// (npm install us-atlas world-atlas d3-geo topojson-client). draw_map_images.sh turns the
// SVG into the GIF images.
import fs from 'node:fs';
import path from 'node:path';
import {createRequire} from 'node:module';

const [atlasDir, outDir, templateDir] = process.argv.slice(2);
const modules = path.join(atlasDir, 'node_modules');
const require = createRequire(path.join(path.resolve(atlasDir), 'package.json'));
const d3 = require('d3-geo');
const topojson = require('topojson-client');
const readJson = (file) => JSON.parse(fs.readFileSync(path.join(modules, file), 'utf8'));

const ink = '#3b2a14';
const land = '#f3ecda';
const otherLand = '#e4ded0';
const water = '#dde8ee';
const border = '#8a7f70';

// ---------------------------------------------------------------------------------------
// USA: the 50 states, numbered as the statistics number them. Anchors in map pixels
// override the centroid where a state's shape puts its centroid badly; callouts put a
// small state's marker out at sea with a line to the state.
const usaStates = [
  ['AL', 'Alabama'], ['AK', 'Alaska'], ['AZ', 'Arizona'], ['AR', 'Arkansas'],
  ['CA', 'California'], ['CO', 'Colorado'], ['CT', 'Connecticut'], ['DE', 'Delaware'],
  ['FL', 'Florida'], ['GA', 'Georgia'], ['HI', 'Hawaii'], ['ID', 'Idaho'],
  ['IL', 'Illinois'], ['IN', 'Indiana'], ['IA', 'Iowa'], ['KS', 'Kansas'],
  ['KY', 'Kentucky'], ['LA', 'Louisiana'], ['ME', 'Maine'], ['MD', 'Maryland'],
  ['MA', 'Massachusetts'], ['MI', 'Michigan'], ['MN', 'Minnesota'], ['MS', 'Mississippi'],
  ['MO', 'Missouri'], ['MT', 'Montana'], ['NE', 'Nebraska'], ['NV', 'Nevada'],
  ['NH', 'New Hampshire'], ['NJ', 'New Jersey'], ['NM', 'New Mexico'], ['NY', 'New York'],
  ['NC', 'North Carolina'], ['ND', 'North Dakota'], ['OH', 'Ohio'], ['OK', 'Oklahoma'],
  ['OR', 'Oregon'], ['PA', 'Pennsylvania'], ['RI', 'Rhode Island'], ['SC', 'South Carolina'],
  ['SD', 'South Dakota'], ['TN', 'Tennessee'], ['TX', 'Texas'], ['UT', 'Utah'],
  ['VT', 'Vermont'], ['VA', 'Virginia'], ['WA', 'Washington'], ['WV', 'West Virginia'],
  ['WI', 'Wisconsin'], ['WY', 'Wyoming'],
];
const smallStates = new Set([7, 8, 19, 20, 21, 29, 30, 32, 33, 39, 45, 46]);
// Marker positions as offsets from the centroid (dx, dy), for shapes whose centroid lies
// badly for a marker and its label.
const usaNudges = {
  FL: [18, 14], MI: [14, 22], LA: [-10, -4], KY: [8, 2], ID: [0, 14], VA: [12, 2],
  NC: [14, 0], OK: [14, 0], TN: [4, 0], MN: [-6, 10], WV: [-2, 4], NY: [8, 4], ME: [0, 6],
  HI: [10, 0], AK: [0, 0], TX: [4, 0], CA: [-8, 0], NH: [1, 8], VT: [-1, 4],
};
// Small states whose marker stands out at sea, in this order from north to south.
const usaCallouts = ['MA', 'RI', 'CT', 'NJ', 'DE', 'MD'];

const usaWidth = 1000;
const usaHeight = 630;

function drawUsa() {
  const topo = readJson('us-atlas/states-albers-10m.json');
  const nation = topojson.feature(topo, topo.objects.nation);
  const states = topojson.feature(topo, topo.objects.states).features;
  const fit = d3.geoIdentity().fitExtent([[12, 12], [usaWidth - 110, usaHeight - 12]], nation);
  const draw = d3.geoPath(fit);
  const byName = new Map(states.map((s) => [s.properties.name, s]));
  const places = [];
  const calloutX = usaWidth - 62;
  const calloutTop = 178;
  const lines = [];
  usaStates.forEach(([code, name], index) => {
    const n = index + 1;
    const shape = byName.get(name);
    if (!shape) throw new Error('no state ' + name);
    let [x, y] = draw.centroid(shape);
    const nudge = usaNudges[code];
    if (nudge) [x, y] = [x + nudge[0], y + nudge[1]];
    const k = usaCallouts.indexOf(code);
    if (k >= 0) {
      const mx = calloutX;
      const my = calloutTop + 31 * k;
      lines.push(`<path d="M${x.toFixed(1)},${y.toFixed(1)}L${(mx - 14).toFixed(1)},${my}" ` +
                 `stroke="${border}" stroke-width="1" fill="none"/>` +
                 `<circle cx="${x.toFixed(1)}" cy="${y.toFixed(1)}" r="2" fill="${ink}"/>`);
      [x, y] = [mx, my];
    }
    places.push({n, label: code, title: name, x, y, width: smallStates.has(n) ? 15 : 38});
  });
  const svg = [
    `<svg xmlns="http://www.w3.org/2000/svg" width="${usaWidth}" height="${usaHeight}">`,
    `<rect width="${usaWidth}" height="${usaHeight}" fill="${water}"/>`,
    ...states.map((s) => `<path d="${draw(s)}" fill="${land}" stroke="${border}" ` +
                         `stroke-width="0.8" stroke-linejoin="round"/>`),
    `<path d="${draw(nation)}" fill="none" stroke="${ink}" stroke-width="1.2" ` +
        `stroke-linejoin="round"/>`,
    ...lines,
    '</svg>',
  ].join('\n');
  return {svg, places};
}

// ---------------------------------------------------------------------------------------
// Europe: the countries of the statistics that lie in Europe, placed by longitude and
// latitude. Canada, China, India, Israel, Japan, Turkey, Mexico and Australia (and the USA)
// are listed beside the map.
const europePlaces = [
  [1, 'Sweden', 15.2, 61.2], [2, 'Germany', 10.3, 51.0], [3, 'England', -1.4, 52.4],
  [4, 'Italy', 12.6, 42.9], [5, 'Ireland', -8.0, 53.1], [6, 'Russia', 38.5, 56.4],
  [7, 'France', 2.4, 46.8], [8, 'Austria', 14.3, 47.5], [9, 'Greece', 22.0, 39.6],
  [11, 'Belgium', 4.6, 50.6], [12, 'Bulgaria', 25.3, 42.8], [13, 'Netherlands', 5.7, 52.5],
  [14, 'Norway', 9.0, 61.3], [15, 'Poland', 19.3, 52.2], [16, 'Portugal', -8.1, 39.8],
  [17, 'Romania', 24.8, 45.9], [18, 'Spain', -3.6, 40.2], [19, 'Czech', 15.4, 49.9],
  [20, 'Switzerland', 8.0, 46.8], [21, 'Denmark', 9.2, 56.1], [22, 'Finland', 26.5, 63.0],
  [23, 'Yugoslavia', 20.7, 44.0], [29, 'Hungary', 19.4, 47.1], [31, 'Scotland', -4.3, 56.9],
  [33, 'UK', -2.6, 54.5], [34, 'Iceland', -18.8, 64.9], [35, 'Estonia', 25.6, 58.7],
  [36, 'Latvia', 25.4, 56.9], [37, 'Lithuania', 24.0, 55.3], [38, 'Ukraine', 31.5, 49.0],
  [39, 'Slovakia', 19.6, 48.7], [40, 'Belarus', 28.0, 53.5],
];
const largeCountries = new Set([5, 6, 7, 12, 17, 18, 34, 38, 40]);

const euroWidth = 900;
const euroHeight = 800;

function drawEurope() {
  const topo = readJson('world-atlas/countries-50m.json');
  const countries = topojson.feature(topo, topo.objects.countries).features;
  const projection = d3.geoAzimuthalEqualArea().rotate([-11, -52]);
  const frame = {type: 'MultiPoint', coordinates: [[-24, 63], [-11, 36], [44, 57], [34, 35],
                                                   [20, 71], [-6, 35]]};
  projection.fitExtent([[8, 8], [euroWidth - 8, euroHeight - 8]], frame);
  projection.clipExtent([[0, 0], [euroWidth, euroHeight]]);
  const draw = d3.geoPath(projection);
  const places = europePlaces.map(([n, name, lon, lat]) => {
    const [x, y] = projection([lon, lat]);
    return {n, label: name, title: name, x, y, width: largeCountries.has(n) ? 38 : 15};
  });
  const svg = [
    `<svg xmlns="http://www.w3.org/2000/svg" width="${euroWidth}" height="${euroHeight}">`,
    `<rect width="${euroWidth}" height="${euroHeight}" fill="${water}"/>`,
    ...countries.map((c) => {
      const d = draw(c);
      return d ? `<path d="${d}" fill="${land}" stroke="${border}" stroke-width="0.8" ` +
                     'stroke-linejoin="round"/>' : '';
    }),
    '</svg>',
  ].join('\n');
  return {svg, places};
}

// ---------------------------------------------------------------------------------------
// Templates: the map with a placeholder marker and a label for every place, the legend,
// and the list of places beside the map with eleven slots (the program adds more when
// more places need them).
const style = (mapWidth) => `<STYLE>
body{margin:0;padding:1em;color:#222;font:15px/1.4 "Segoe UI",Helvetica,Arial,sans-serif}
a{color:#1a4f8b}a:visited{color:#5b3f86}
.page{max-width:1260px;margin:0 auto}
h1{font:bold 1.6em/1.2 Georgia,"Times New Roman",serif;text-align:center;margin:.5em 0 .3em}
.intro{max-width:46em;margin:0 auto 1em;text-align:center;color:#444}
.layout{display:flex;flex-wrap:wrap;gap:1.2em;align-items:flex-start;justify-content:center}
.scroll{max-width:100%;overflow-x:auto;border:1px solid #b8ad9e}
.east{direction:rtl}.east>*{direction:ltr}
.map{position:relative}
.map>img{display:block}
.m{position:absolute;transform:translate(-50%,-8px);text-align:center;line-height:1}
.m img{display:block;margin:0 auto;border:0}
.m b{display:block;margin-top:1px;font:600 10px/1.1 "Segoe UI",Helvetica,Arial,sans-serif;color:#3b2a14;white-space:nowrap;text-shadow:0 0 2px #fff,0 0 2px #fff}
.side{flex:1 1 15em;max-width:1002px;display:flex;flex-wrap:wrap;gap:0 2.5em}
.side>div{flex:1 1 15em}
.side h2{font:bold 1.05em Georgia,"Times New Roman",serif;margin:.2em 0 .4em;border-bottom:1px solid #b8ad9e}
.legend{border-collapse:collapse;margin-bottom:1em;font-size:.9em;color:#444}
.legend td{padding:.2em .5em .2em 0;vertical-align:middle}
.legend img{display:block}
.list{list-style:none;margin:0 0 1em;padding:0;columns:2 8em;font-size:.95em}
.list li{padding:.15em 0;break-inside:avoid}
.list img{vertical-align:middle;border:0;margin-right:.4em}
.list li:has(img[src="bg.gif"]){display:none}
.hint{display:none;margin:-.6em 0 .6em;font-size:.85em;color:#444;text-align:center}
@media (max-width:${mapWidth + 40}px){.hint{display:block}}
.nav{font-size:.9em;padding-bottom:.3em;border-bottom:1px solid #b8ad9e}
@media print{body{background:none}a,a:visited{color:#222;text-decoration:none}.scroll{overflow:visible}}
</STYLE>`;

function legend(what) {
  const periodsText = ['before 1800', '1800 to 1849', '1850 to 1899', '1900 to 1949',
                       '1950 and later'];
  const rows = [
    `<TR><TD COLSPAN=2><B>Pattern:</B> when the earliest birth in the ${what} was</TD></TR>`,
    ...periodsText.map((text, k) => `<TR><TD><IMG SRC="d${k + 1}38m.gif" WIDTH=38 ` +
                                    `HEIGHT=17 ALT=""></TD><TD>${text}</TD></TR>`),
    '<TR><TD COLSPAN=2><B>Frame:</B> its share of all births on the maps</TD></TR>',
    ...[['s', 'thin and pale: under 2 %'], ['m', 'plain: 2 % to 5 %'],
        ['h', 'thick and dark: 5 % or more']]
        .map(([w, text]) => `<TR><TD><IMG SRC="d338${w}.gif" WIDTH=38 HEIGHT=17 ALT="">` +
                            `</TD><TD>${text}</TD></TR>`),
  ];
  return `<TABLE CLASS="legend">\n${rows.join('\n')}\n</TABLE>`;
}

// opensEast: a screen narrower than the map opens it at its east side, where most births are.
function template({title, heading, intro, image, alt, width, height, places, what, listTitle,
                   opensEast = false}) {
  const markers = places.map((p) =>
    `<SPAN CLASS="m" STYLE="left:${Math.round(p.x)}px;top:${Math.round(p.y)}px" ` +
    `TITLE="${p.title}"><IMG SRC="${p.n}.gif" WIDTH=${p.width} HEIGHT=17 ALT=""></A>` +
    `<B>${p.label}</B></SPAN>`);
  const slots = Array.from({length: 11}, (_, i) =>
    `<LI><IMG SRC="e${i + 1}.gif" WIDTH=15 HEIGHT=17 ALT=""></A>eur${i + 1}</LI>`);
  return [
    '<!DOCTYPE HTML>',
    '<HTML LANG="en">',
    '<HEAD>',
    '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">',
    '<META NAME="viewport" CONTENT="width=device-width, initial-scale=1">',
    `<TITLE>${title}</TITLE>`,
    style(width),
    '</HEAD>',
    '<BODY BACKGROUND="bggs.jpg" BGCOLOR="#F4ECD8">',
    '<DIV CLASS="page">',
    '<DIV CLASS="nav"><A HREF="kwvindex.htm">Index</A></DIV>',
    `<H1>${heading}</H1>`,
    `<P CLASS="intro">${intro}</P>`,
    '<P CLASS="hint">Scroll the map sideways to see all of it.</P>',
    '<DIV CLASS="layout">',
    `<DIV CLASS="scroll${opensEast ? ' east' : ''}"><DIV CLASS="map" STYLE="width:${width}px;height:${height}px">`,
    `<IMG SRC="${image}" WIDTH=${width} HEIGHT=${height} ALT="${alt}">`,
    ...markers,
    '</DIV></DIV>',
    '<DIV CLASS="side">',
    '<DIV><H2>How to read the map</H2>',
    legend(what),
    '</DIV>',
    `<DIV><H2>${listTitle}</H2>`,
    '<UL CLASS="list">',
    ...slots,
    '</UL>',
    '</DIV>',
    '</DIV>',
    '</DIV>',
    '</DIV>',
    '</BODY>',
    '</HTML>',
  ].join('\n') + '\n';
}

const intro = (what) =>
  `Each marker stands for a ${what} where people of this family history were born. ` +
  'Its pattern tells when the earliest of them was born, its frame how many were born ' +
  'there. Click a marker to open the family of the earliest-born.';

fs.mkdirSync(outDir, {recursive: true});
const usa = drawUsa();
fs.writeFileSync(path.join(outDir, 'u50.svg'), usa.svg);
const europe = drawEurope();
fs.writeFileSync(path.join(outDir, 'euro.svg'), europe.svg);
fs.writeFileSync(path.join(templateDir, '108-usa-map.htm'), template({
  title: 'USA Time/Density Map', heading: 'Births in the United States',
  intro: intro('state'), image: 'u50.gif', alt: 'Map of the 50 United States',
  width: usaWidth, height: usaHeight, places: usa.places, what: 'state', opensEast: true,
  listTitle: 'Born in other countries',
}));
fs.writeFileSync(path.join(templateDir, '114-europe-map.htm'), template({
  title: 'Europe Time/Density Map', heading: 'Births in Europe', intro: intro('country'),
  image: 'euro.gif', alt: 'Map of Europe', width: euroWidth, height: euroHeight,
  places: europe.places, what: 'country', listTitle: 'Born outside Europe',
}));
