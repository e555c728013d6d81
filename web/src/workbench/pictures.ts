// The pictures of the results as SVG, drawn from the core's description:
// the profile chart (axes, curves, limit lines, legend) and the noise map
// (level bands as filled contours with d3-contour, day above night, the
// bands' legend), in the palette, bands and words the core gives. Wheel zooms about the pointer, dragging pans, a double click
// shows the whole picture again; the status line gives the values under
// the pointer. PNG (300 dpi) and SVG export.

import { contours } from 'd3-contour';
import type { WorkbenchReply } from '../core';
import { saveFile } from './files';

const svgNs = 'http://www.w3.org/2000/svg';

// What the core computes (talbrix_project_compute's "chart" and "map").
export interface CoreCurve {
  scenario: string;
  distances: number[];
  day: Array<number | null>;
  night: Array<number | null>;
  dayNote?: string;
  nightNote?: string;
}

// What the desktop's chart draws, as the core describes it.
export interface CoreAxis {
  title: string;
  low: number;
  high: number;
  choices: Array<{ low: number; high: number; step: number; ticks: Array<{ value: number; label: string }> }>;
}

export interface CoreChart {
  title?: string;
  x?: CoreAxis;
  y?: CoreAxis;
  curveWidth?: number;
  markerSize?: number;
  limitWidth?: number;
  curves: Array<CoreCurve & { colour?: [number, number, number]; marker?: number; nightDashes?: number[] }>;
  limits: Array<{ day: number; night: number; colour?: [number, number, number];
                  lines?: Array<{ period: string; level: number; label: string; dashes: number[] }> }>;
}

export interface CoreMap {
  kind: string;
  scenario: string;
  xs: number[];
  ys: number[];
  day: Array<number | null>;
  night: Array<number | null>;
  bands?: Array<{ low?: number; high?: number; colour: [number, number, number]; label: string }>;
  // The words of the map as the desktop draws it, and the corners of the
  // area it shows, in metres.
  title?: string;
  xTitle?: string;
  yTitle?: string;
  low?: [number, number];
  high?: [number, number];
  // Per period ("昼间", "夜间"): the limits' contour lines, in metres.
  panels?: Array<{ period: string; contours?: Array<{ level: number; lines: number[][][] }> }>;
}

export interface MapBand {
  low: number | null;
  high: number | null;
  colour: string;
  label: string;
}

// How the pictures look and what they say, from the core's facts.
export interface PictureStyle {
  palette: string[];
  nightDashes: number[][];
  bands: MapBand[];
  words: Record<string, string>;
}

interface Axis {
  low: number;
  high: number;
  step: number;
  ticks?: Array<{ value: number; label: string }>;
}

// The picture's frame in SVG units (1 unit = 1 pt when exported).
interface Frame {
  left: number;
  top: number;
  width: number;
  height: number;
}

const size = { width: 860, height: 520 };

function node<K extends keyof SVGElementTagNameMap>(name: K, attributes: Record<string, string | number>,
                                                     parent?: Element): SVGElementTagNameMap[K] {
  const element = document.createElementNS(svgNs, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  parent?.append(element);
  return element;
}

function text(content: string, attributes: Record<string, string | number>, parent: Element): SVGTextElement {
  const element = node('text', attributes, parent);
  element.textContent = content;
  return element;
}

// An axis over [low, high] with ticks at a round step that leaves about
// `count` of them.
function axisOver(low: number, high: number, count: number, snap: boolean): Axis {
  const span = Math.max(high - low, 1e-9);
  const raw = span / count;
  const power = 10 ** Math.floor(Math.log10(raw));
  const step = [1, 2, 2.5, 5, 10].map((m) => m * power).find((m) => m >= raw) ?? 10 * power;
  return snap
    ? { low: Math.floor(low / step) * step, high: Math.ceil(high / step) * step, step }
    : { low, high, step };
}

function ticks(axis: Axis): number[] {
  const values: number[] = [];
  const first = Math.ceil(axis.low / axis.step - 1e-9) * axis.step;
  for (let v = first; v <= axis.high + axis.step * 1e-9; v += axis.step) values.push(Number(v.toPrecision(12)));
  return values;
}

function scales(frame: Frame, x: Axis, y: Axis): { sx: (v: number) => number; sy: (v: number) => number } {
  return {
    sx: (v) => frame.left + ((v - x.low) / (x.high - x.low)) * frame.width,
    sy: (v) => frame.top + frame.height - ((v - y.low) / (y.high - y.low)) * frame.height,
  };
}

function drawAxes(svg: SVGSVGElement, frame: Frame, x: Axis, y: Axis, titles: [string, string], panel = ''): void {
  const { sx, sy } = scales(frame, x, y);
  const axes = node('g', { class: 'axes', 'font-size': 13, fill: '#000' }, svg);
  for (const { value, label } of x.ticks ?? ticks(x).map((v) => ({ value: v, label: String(v) }))) {
    const at = sx(value);
    node('line', { x1: at, x2: at, y1: frame.top + frame.height, y2: frame.top + frame.height + 4, stroke: '#000' }, axes);
    text(label, { x: at, y: frame.top + frame.height + 16, 'text-anchor': 'middle' }, axes);
  }
  for (const { value, label } of y.ticks ?? ticks(y).map((v) => ({ value: v, label: String(v) }))) {
    const at = sy(value);
    node('line', { x1: frame.left - 4, x2: frame.left, y1: at, y2: at, stroke: '#000' }, axes);
    text(label, { x: frame.left - 7, y: at + 4, 'text-anchor': 'end' }, axes);
  }
  node('rect', { x: frame.left, y: frame.top, width: frame.width, height: frame.height,
                 fill: 'none', stroke: '#000', 'stroke-width': 1, 'data-panel': panel }, axes);
  text(titles[0], { x: frame.left + frame.width / 2, y: frame.top + frame.height + 32, 'text-anchor': 'middle', 'font-size': 14 }, axes);
  const middle = frame.top + frame.height / 2;
  text(titles[1], { x: frame.left - 40, y: middle, 'text-anchor': 'middle', 'font-size': 14,
                    transform: `rotate(-90 ${frame.left - 40} ${middle})` }, axes);
}

function clipTo(svg: SVGSVGElement, frame: Frame, id: string): SVGGElement {
  const clip = node('clipPath', { id }, node('defs', {}, svg));
  node('rect', { x: frame.left, y: frame.top, width: frame.width, height: frame.height }, clip);
  return node('g', { 'clip-path': `url(#${id})` }, svg);
}

function newSvg(title: string): SVGSVGElement {
  const svg = node('svg', { xmlns: svgNs, viewBox: `0 0 ${size.width} ${size.height}`, width: size.width, height: size.height,
                            'font-family': 'SimSun, "AR PL UMing CN", "WenQuanYi Zen Hei", sans-serif' });
  node('rect', { x: 0, y: 0, width: size.width, height: size.height, fill: '#fff' }, svg);
  if (title) text(title, { x: size.width / 2, y: 22, 'text-anchor': 'middle', 'font-size': 17 }, svg);
  return svg;
}

// Puts `values` into the core's template at %1, %2, …
export function fill(template: string, values: Array<number | string | null | undefined>): string {
  return template.replace(/%(\d)/g, (_m, n: string) => {
    const value = values[Number(n) - 1];
    return value === null || value === undefined ? '' : String(value);
  });
}

const chartFrame: Frame = { left: 70, top: 44, width: 560, height: 410 };

const rgb = (colour: [number, number, number] | undefined, fallback: string) =>
  (colour ? `rgb(${colour.join(',')})` : fallback);

// The core's axis at its first choice of ticks (the most intervals: the
// picture is drawn at one size, wide enough for them), else one of the
// page's over the data.
function chartAxis(axis: CoreAxis | undefined, low: number, high: number, count: number): Axis {
  const choice = axis?.choices?.[0];
  return choice ? { low: choice.low, high: choice.high, step: choice.step, ticks: choice.ticks } : axisOver(low, high, count, true);
}

// A scenario's marker at (x, y): 0 circle, 1 square, 2 triangle, 3
// diamond, 4 triangle down.
function marker(parent: Element, kind: number, x: number, y: number, size: number, colour: string): void {
  const s = size;
  const points: Record<number, Array<[number, number]>> = {
    2: [[0, -1.2], [1.1, 0.8], [-1.1, 0.8]],
    3: [[0, -1.3], [1.1, 0], [0, 1.3], [-1.1, 0]],
    4: [[0, 1.2], [1.1, -0.8], [-1.1, -0.8]],
  };
  if (kind === 1) node('rect', { x: x - 0.9 * s, y: y - 0.9 * s, width: 1.8 * s, height: 1.8 * s, fill: colour }, parent);
  else if (points[kind]) {
    node('polygon', { points: points[kind].map(([dx, dy]) => `${x + dx * s},${y + dy * s}`).join(' '), fill: colour }, parent);
  } else node('circle', { cx: x, cy: y, r: s, fill: colour }, parent);
}

// The profile chart as the desktop draws it, in the look the core gives:
// a colour and marker per scenario, day solid and night dashed, a line and
// a label per limit, the legend right.
export function drawChart(chart: CoreChart, style: PictureStyle): SVGSVGElement {
  const w = style.words;
  const svg = newSvg(chart.title ?? '');
  const levels = chart.curves.flatMap((c) => [...c.day, ...c.night]).filter((v): v is number => v !== null);
  levels.push(...chart.limits.flatMap((l) => [l.day, l.night]));
  const distances = chart.curves.flatMap((c) => c.distances);
  const x = chartAxis(chart.x, 0, Math.max(...distances, 1), 10);
  const y = chartAxis(chart.y, Math.min(...levels), Math.max(...levels), 8);
  drawAxes(svg, chartFrame, x, y, [chart.x?.title ?? '', chart.y?.title ?? '']);
  const { sx, sy } = scales(chartFrame, x, y);
  const plot = clipTo(svg, chartFrame, 'chart-frame');
  const labels = node('g', { 'font-size': 12 }, svg);
  // The picture's points are drawn larger than the desktop's page points.
  const scale = 1.4;
  const curveWidth = (chart.curveWidth ?? 1.2) * scale;
  const limitWidth = (chart.limitWidth ?? 1) * scale;
  chart.limits.forEach((limit) => {
    const colour = rgb(limit.colour, '#000');
    const lines = limit.lines ?? [];
    for (const line of lines) {
      const at = sy(line.level);
      node('line', { x1: chartFrame.left, x2: chartFrame.left + chartFrame.width, y1: at, y2: at, stroke: colour,
                     'stroke-width': limitWidth, 'stroke-dasharray': line.dashes.map((d) => d * limitWidth).join(' ') }, plot);
      text(line.label, { x: chartFrame.left + chartFrame.width + 4, y: at + 4, fill: colour }, labels);
    }
  });
  const legend: Array<{ label: string; colour: string; dash: string; marker: number }> = [];
  chart.curves.forEach((curve, i) => {
    const colour = rgb(curve.colour, style.palette[i % Math.max(style.palette.length, 1)] ?? '#000');
    const dashes = (curve.nightDashes ?? style.nightDashes[0] ?? [4, 2.5]).map((d) => d * curveWidth).join(' ');
    const kind = curve.marker ?? 0;
    for (const period of ['day', 'night'] as const) {
      let d = '';
      let pen = false;
      curve.distances.forEach((distance, k) => {
        const level = curve[period][k];
        if (level === null) {
          pen = false;
          return;
        }
        d += `${pen ? 'L' : 'M'}${sx(distance).toFixed(2)},${sy(level).toFixed(2)}`;
        pen = true;
      });
      node('path', { d, fill: 'none', stroke: colour, 'stroke-width': curveWidth, 'stroke-dasharray': period === 'day' ? 'none' : dashes,
                     'data-series': `${curve.scenario} ${period}` }, plot);
      curve.distances.forEach((distance, k) => {
        const level = curve[period][k];
        if (level !== null) marker(plot, kind, sx(distance), sy(level), (chart.markerSize ?? 2) * scale, colour);
      });
    }
    const notes = [curve.dayNote, curve.nightNote].filter((note) => note).join(' ');
    legend.push({ label: notes ? `${curve.scenario} ${notes}` : curve.scenario, colour, dash: dashes, marker: kind });
  });
  const box = node('g', { class: 'legend', 'font-size': 13 }, svg);
  const left = chartFrame.left + chartFrame.width + 74;
  let row = chartFrame.top + 6;
  if (w.legendTitle) {
    text(w.legendTitle, { x: left, y: row + 4 }, box);
    row += 18;
  }
  for (const [label, dash] of [[w.day, 'none'], [w.night, `${4 * curveWidth} ${2.5 * curveWidth}`]] as const) {
    if (!label) continue;
    node('line', { x1: left, x2: left + 26, y1: row, y2: row, stroke: '#000', 'stroke-width': curveWidth, 'stroke-dasharray': dash }, box);
    text(label, { x: left + 32, y: row + 4 }, box);
    row += 18;
  }
  for (const entry of legend) {
    node('line', { x1: left, x2: left + 11, y1: row, y2: row, stroke: entry.colour, 'stroke-width': curveWidth }, box);
    node('line', { x1: left + 15, x2: left + 26, y1: row, y2: row, stroke: entry.colour, 'stroke-width': curveWidth,
                   'stroke-dasharray': entry.dash }, box);
    marker(box, entry.marker, left + 13, row, (chart.markerSize ?? 2) * scale, entry.colour);
    text(entry.label, { x: left + 32, y: row + 4 }, box);
    row += 18;
  }
  return svg;
}

// The filled level bands of one period's grid in `frame`: each band the
// area at or above its low level, drawn from the lowest up.
function drawLevels(svg: SVGSVGElement, frame: Frame, map: CoreMap, period: 'day' | 'night', style: PictureStyle,
                    x: Axis, y: Axis, id: string): void {
  const { sx, sy } = scales(frame, x, y);
  const plot = clipTo(svg, frame, id);
  const nx = map.xs.length;
  const ny = map.ys.length;
  const values = map[period].map((v) => (v === null ? Number.NaN : v));
  const bands = style.bands.filter((band) => band.low !== null);
  const lowest = style.bands.find((band) => band.low === null);
  // The grid's cells: the area where any level stands, in the lowest band's colour.
  const defined = values.map((v) => (Number.isNaN(v) ? 0 : 1));
  const generator = contours().size([nx, ny]);
  const gx = (i: number) => map.xs[0] + ((i - 0.5) / Math.max(nx - 1, 1)) * (map.xs[nx - 1] - map.xs[0]);
  const gy = (j: number) => map.ys[0] + ((j - 0.5) / Math.max(ny - 1, 1)) * (map.ys[ny - 1] - map.ys[0]);
  const path = (shape: { coordinates: number[][][][] }) => {
    let d = '';
    for (const polygon of shape.coordinates) {
      for (const ring of polygon) {
        d += ring.map(([i, j], k) => `${k === 0 ? 'M' : 'L'}${sx(gx(i)).toFixed(1)},${sy(gy(j)).toFixed(1)}`).join('') + 'Z';
      }
    }
    return d;
  };
  const within = generator.thresholds([0.5])(defined)[0];
  if (lowest && within) node('path', { d: path(within), fill: lowest.colour, 'data-band': lowest.label }, plot);
  // Levels come in tenths of a decibel and a level on a band's low bound
  // belongs to the band: each edge runs halfway between the last tenth
  // below and the bound.
  const edges = bands.map((band) => (band.low as number) - 0.05);
  const levels = generator.thresholds(edges)(values.map((v) => (Number.isNaN(v) ? -1e9 : v)));
  levels.forEach((shape, i) => {
    const d = path(shape);
    if (d) node('path', { d, fill: bands[i].colour, 'data-band': bands[i].label }, plot);
  });
  // The limits' contour lines as the core traces them, each labelled with
  // its level at its highest point.
  const panel = map.panels?.find((p) => p.period === style.words[period]);
  for (const contour of panel?.contours ?? []) {
    const d = contour.lines
      .map((line) => line.map(([px, py], k) => `${k === 0 ? 'M' : 'L'}${sx(px).toFixed(1)},${sy(py).toFixed(1)}`).join(''))
      .join('');
    if (!d) continue;
    node('path', { d, fill: 'none', stroke: '#000', 'stroke-width': 1.2, 'data-limit': contour.level }, plot);
    // The label at the line's highest point, inside the frame.
    const top = contour.lines.flat().reduce((best, point) => (point[1] > best[1] ? point : best));
    text(fill(style.words.limitLine ?? '', [contour.level]), {
      x: Math.min(sx(top[0]) + 4, frame.left + frame.width - 40),
      y: Math.min(Math.max(sy(top[1]) + 12, frame.top + 12), frame.top + frame.height - 4), 'font-size': 12 }, plot);
  }
  drawAxes(svg, frame, x, y, [map.xTitle ?? style.words.mapXTitle ?? '', map.yTitle ?? style.words.mapYTitle ?? ''], period);
  text(style.words[period] ?? '', { x: frame.left, y: frame.top - 6, 'font-size': 14 }, svg);
}

// The axes of a map's panels: the area the core says it shows, else its
// grid's.
function mapAxes(map: CoreMap): { x: Axis; y: Axis } {
  return {
    x: axisOver(map.low?.[0] ?? Math.min(...map.xs), map.high?.[0] ?? Math.max(...map.xs), 8, false),
    y: axisOver(map.low?.[1] ?? Math.min(...map.ys), map.high?.[1] ?? Math.max(...map.ys), 4, false),
  };
}

// The noise map as the desktop draws it: day above night, the bands'
// legend right.
export function drawMap(map: CoreMap, givenStyle: PictureStyle): SVGSVGElement {
  // The bands the core names with the map, where it does.
  const style = map.bands
    ? { ...givenStyle, bands: map.bands.map((band) => ({
        low: band.low ?? null, high: band.high ?? null, colour: `rgb(${band.colour.join(',')})`, label: band.label })) }
    : givenStyle;
  const svg = newSvg(map.title ?? fill(style.words.mapTitle ?? '', [map.scenario]));
  const { x, y } = mapAxes(map);
  const width = 640;
  // The section keeps its proportions while the page holds it.
  const height = Math.min(175, (width * (y.high - y.low)) / Math.max(x.high - x.low, 1e-9) * (map.kind === 'plan' ? 1 : 2.5));
  drawLevels(svg, { left: 70, top: 56, width, height }, map, 'day', style, x, y, 'map-day');
  drawLevels(svg, { left: 70, top: 56 + height + 70, width, height }, map, 'night', style, x, y, 'map-night');
  const box = node('g', { class: 'legend', 'font-size': 13 }, svg);
  const left = 70 + width + 30;
  text(style.words.mapLegendTitle ?? '', { x: left, y: 60 }, box);
  [...style.bands].reverse().forEach((band, i) => {
    const top = 70 + i * 19;
    node('rect', { x: left, y: top, width: 22, height: 13, fill: band.colour, stroke: '#555', 'stroke-width': 0.5 }, box);
    text(band.label, { x: left + 28, y: top + 10 }, box);
  });
  return svg;
}

// A picture on a result page: the SVG in a box that zooms and pans, its
// export buttons, the reason when there is none.
export class PictureView {
  readonly element: HTMLElement;
  private readonly box: HTMLElement;
  private readonly reason: HTMLElement;
  private svg: SVGSVGElement | null = null;
  private view = { x: 0, y: 0, width: size.width, height: size.height };
  private chart: CoreChart | null = null;
  private map: CoreMap | null = null;

  constructor(private readonly style: PictureStyle, private readonly kind: 'chart' | 'map',
              private readonly say: (text: string) => void) {
    this.element = document.createElement('div');
    this.element.className = `picture picture-${kind}`;
    const tools = document.createElement('div');
    tools.className = 'picture-tools';
    for (const format of ['png', 'svg'] as const) {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'tool';
      button.dataset.export = format;
      button.textContent = style.words[format === 'png' ? 'exportPng' : 'exportSvg'] ?? '';
      button.addEventListener('click', () => void this.export(format));
      tools.append(button);
    }
    this.box = document.createElement('div');
    this.box.className = 'picture-box';
    this.reason = document.createElement('div');
    this.reason.className = 'picture-reason';
    this.element.append(tools, this.box, this.reason);
    this.connectPointer();
  }

  show(reply: WorkbenchReply, why: string): void {
    this.chart = (reply.chart as CoreChart | undefined) ?? null;
    this.map = (reply.map as CoreMap | undefined) ?? null;
    const drawn = this.kind === 'chart' ? this.chart !== null : this.map !== null;
    this.reason.textContent = drawn ? '' : why;
    this.reason.hidden = drawn;
    this.box.replaceChildren();
    this.svg = null;
    if (!drawn) return;
    const started = performance.now();
    this.svg = this.kind === 'chart' ? drawChart(this.chart!, this.style) : drawMap(this.map!, this.style);
    this.svg.removeAttribute('width');
    this.svg.removeAttribute('height');
    this.box.append(this.svg);
    this.element.dataset.drawMs = String(performance.now() - started);
    if (this.map) this.element.dataset.grid = `${this.map.xs.length}x${this.map.ys.length}`;
    this.applyView();
  }

  private applyView(): void {
    const { x, y, width, height } = this.view;
    this.svg?.setAttribute('viewBox', `${x} ${y} ${width} ${height}`);
  }

  // The SVG point under a mouse event.
  private pointOf(event: MouseEvent): { x: number; y: number } | null {
    const matrix = this.svg?.getScreenCTM();
    if (!matrix) return null;
    const point = new DOMPoint(event.clientX, event.clientY).matrixTransform(matrix.inverse());
    return { x: point.x, y: point.y };
  }

  private connectPointer(): void {
    this.box.addEventListener('wheel', (event) => {
      const at = this.pointOf(event);
      if (!at) return;
      event.preventDefault();
      const factor = event.deltaY < 0 ? 1 / 1.25 : 1.25;
      const width = Math.min(size.width, this.view.width * factor);
      const height = Math.min(size.height, this.view.height * factor);
      this.view = {
        x: at.x - ((at.x - this.view.x) * width) / this.view.width,
        y: at.y - ((at.y - this.view.y) * height) / this.view.height,
        width, height,
      };
      this.applyView();
    }, { passive: false });
    let drag: { x: number; y: number } | null = null;
    this.box.addEventListener('mousedown', (event) => {
      drag = this.pointOf(event);
    });
    window.addEventListener('mouseup', () => {
      drag = null;
    });
    this.box.addEventListener('mousemove', (event) => {
      const at = this.pointOf(event);
      if (!at) return;
      if (drag && event.buttons === 1) {
        this.view.x -= at.x - drag.x;
        this.view.y -= at.y - drag.y;
        this.applyView();
        return;
      }
      this.pointed(at);
    });
    this.box.addEventListener('dblclick', () => this.whole());
    this.box.tabIndex = 0;
    this.box.addEventListener('keydown', (event) => {
      if ((event.ctrlKey || event.metaKey) && event.key === '0') {
        event.preventDefault();
        this.whole();
      }
    });
  }

  private whole(): void {
    this.view = { x: 0, y: 0, width: size.width, height: size.height };
    this.applyView();
  }

  // The levels nearest the pointer, in the core's words and texts.
  private pointed(at: { x: number; y: number }): void {
    const svg = this.svg;
    if (!svg) return;
    const w = this.style.words;
    if (this.kind === 'map' && this.map) {
      for (const period of ['day', 'night'] as const) {
        const clip = svg.querySelector(`#map-${period} rect`);
        if (!clip) continue;
        const f = { left: +clip.getAttribute('x')!, top: +clip.getAttribute('y')!,
                    width: +clip.getAttribute('width')!, height: +clip.getAttribute('height')! };
        if (at.x < f.left || at.x > f.left + f.width || at.y < f.top || at.y > f.top + f.height) continue;
        const map = this.map;
        const axes = mapAxes(map);
        const x = axes.x.low + ((at.x - f.left) / f.width) * (axes.x.high - axes.x.low);
        const y = axes.y.low + ((f.top + f.height - at.y) / f.height) * (axes.y.high - axes.y.low);
        const i = nearest(map.xs, x);
        const j = nearest(map.ys, y);
        const k = j * map.xs.length + i;
        this.element.dataset.pointed = `${i},${j}`;
        const where = map.kind === 'plan' ? w.pointedPlan : w.pointedSection;
        const levels = (['day', 'night'] as const)
          .map((p) => fill(w.pointedLevel ?? '', [w[p], level(map[p][k], w)])).join(w.levelSeparator ?? '');
        this.say(fill(where ?? '', [fill(w.metres ?? '', [map.xs[i]]), fill(w.metres ?? '', [map.ys[j]]), levels]));
        return;
      }
    } else if (this.kind === 'chart' && this.chart) {
      const clip = svg.querySelector('#chart-frame rect');
      const curve = this.chart.curves[0];
      if (!clip || !curve) return;
      const left = +clip.getAttribute('x')!;
      const width = +clip.getAttribute('width')!;
      if (at.x < left || at.x > left + width) return;
      const axis = chartAxis(this.chart.x, 0, Math.max(...this.chart.curves.flatMap((c) => c.distances), 1), 10);
      const k = nearest(curve.distances, axis.low + ((at.x - left) / width) * (axis.high - axis.low));
      const levels = this.chart.curves.map((c) => fill(w.pointedCurve ?? '', [c.scenario, level(c.day[k], w), level(c.night[k], w)]));
      this.say(fill(w.pointedChart ?? '', [fill(w.metres ?? '', [curve.distances[k]]), levels.join(w.curveSeparator ?? '')]));
    }
  }

  // Saves the picture on show, whole: SVG as drawn, or PNG at 300 dpi for
  // the picture's size in points.
  private async export(format: 'png' | 'svg'): Promise<void> {
    if (!this.svg) return;
    const copy = this.svg.cloneNode(true) as SVGSVGElement;
    copy.setAttribute('viewBox', `0 0 ${size.width} ${size.height}`);
    copy.setAttribute('width', `${size.width}pt`);
    copy.setAttribute('height', `${size.height}pt`);
    const source = new XMLSerializer().serializeToString(copy);
    const name = this.style.words[this.kind === 'chart' ? 'chartFile' : 'mapFile'] || this.kind;
    if (format === 'svg') {
      await saveFile(`${name}.svg`, new Blob([source], { type: 'image/svg+xml' }), '.svg');
      return;
    }
    const scale = 300 / 72;
    const canvas = document.createElement('canvas');
    canvas.width = Math.round(size.width * scale);
    canvas.height = Math.round(size.height * scale);
    const image = new Image();
    image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(source)}`;
    await image.decode();
    const context = canvas.getContext('2d')!;
    context.drawImage(image, 0, 0, canvas.width, canvas.height);
    const blob = await new Promise<Blob>((resolve) => canvas.toBlob((b) => resolve(b!), 'image/png'));
    await saveFile(`${name}.png`, await withDpi(blob, 300), '.png');
  }
}

function nearest(values: number[], target: number): number {
  let best = 0;
  values.forEach((value, i) => {
    if (Math.abs(value - target) < Math.abs(values[best] - target)) best = i;
  });
  return best;
}

// A level as the core's tables show it: one decimal, in dB.
function level(value: number | null | undefined, words: Record<string, string>): string {
  return value === null || value === undefined ? (words.none ?? '') : fill(words.level ?? '', [value.toFixed(1)]);
}

// The PNG with a pHYs chunk saying its resolution, inserted after IHDR.
async function withDpi(blob: Blob, dpi: number): Promise<Blob> {
  const bytes = new Uint8Array(await blob.arrayBuffer());
  const perMetre = Math.round(dpi / 0.0254);
  const chunk = new Uint8Array(21);
  const view = new DataView(chunk.buffer);
  view.setUint32(0, 9);
  chunk.set([0x70, 0x48, 0x59, 0x73], 4);
  view.setUint32(8, perMetre);
  view.setUint32(12, perMetre);
  chunk[16] = 1;
  view.setUint32(17, crc32(chunk.subarray(4, 17)));
  const ihdrEnd = 8 + 25;
  return new Blob([bytes.subarray(0, ihdrEnd), chunk, bytes.subarray(ihdrEnd)], { type: 'image/png' });
}

function crc32(bytes: Uint8Array): number {
  let crc = 0xffffffff;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; k++) crc = crc & 1 ? (crc >>> 1) ^ 0xedb88320 : crc >>> 1;
  }
  return (crc ^ 0xffffffff) >>> 0;
}
