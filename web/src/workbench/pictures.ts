// The pictures of the results as SVG, drawn from the core's description:
// the profile chart (axes, curves, limit lines, legend) and the noise map
// (level bands as filled contours, the road, barrier and receptors, the
// legend). Wheel zooms about the pointer, dragging pans, a double click
// shows the whole picture again; the status line gives the values under
// the pointer. PNG (300 dpi) and SVG export.

import { contours } from 'd3-contour';
import type { WorkbenchReply } from '../core';
import type { Project, WorkbenchFacts } from './facts';
import { saveFile } from './files';

const svgNs = 'http://www.w3.org/2000/svg';

export interface Tick {
  value: number;
  label: string;
}

export interface Axis {
  low: number;
  high: number;
  title: string;
  ticks: Tick[];
}

export interface ChartSeries {
  name: string;
  period?: string;
  colour: string;
  dash?: boolean | number[];
  marker?: string;
  points: Array<[number, number | null]>;
}

export interface ChartLine {
  value: number;
  label: string;
  colour?: string;
  dash?: boolean | number[];
}

export interface ChartData {
  title?: string;
  x: Axis;
  y: Axis;
  series: ChartSeries[];
  limits?: ChartLine[];
  legend?: Array<{ label: string; colour: string; dash?: boolean | number[] }>;
}

export interface MapBand {
  low: number;
  high: number;
  colour: string;
  label: string;
}

export interface MapShape {
  kind: string;  // "road", "barrier", "receptor", "ground", …
  points: Array<[number, number]>;
  colour?: string;
  fill?: string;
  label?: string;
  width?: number;
}

export interface MapData {
  kind: string;
  title: string;
  xs: number[];
  ys: number[];
  day: Array<number | null>;
  night: Array<number | null>;
  bands: MapBand[];
  shapes: MapShape[];
  axes: { x: Axis; y: Axis };
  period?: string;
}

// The frame inside the picture, in SVG units.
const frame = { left: 70, top: 40, width: 620, height: 400 };
const size = { width: 900, height: 500 };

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

function dashOf(dash: boolean | number[] | undefined): string {
  if (Array.isArray(dash)) return dash.join(' ');
  return dash ? '6 4' : 'none';
}

// Scales from data to the frame.
function scales(x: Axis, y: Axis): { sx: (v: number) => number; sy: (v: number) => number } {
  return {
    sx: (v) => frame.left + ((v - x.low) / (x.high - x.low)) * frame.width,
    sy: (v) => frame.top + frame.height - ((v - y.low) / (y.high - y.low)) * frame.height,
  };
}

function drawAxes(svg: SVGSVGElement, x: Axis, y: Axis): void {
  const { sx, sy } = scales(x, y);
  const axes = node('g', { class: 'axes', 'font-size': 12, fill: '#000' }, svg);
  node('rect', { x: frame.left, y: frame.top, width: frame.width, height: frame.height,
                 fill: 'none', stroke: '#000', 'stroke-width': 1 }, axes);
  for (const tick of x.ticks) {
    const at = sx(tick.value);
    node('line', { x1: at, x2: at, y1: frame.top + frame.height, y2: frame.top + frame.height + 5, stroke: '#000' }, axes);
    node('line', { x1: at, x2: at, y1: frame.top, y2: frame.top + frame.height, stroke: '#000', 'stroke-opacity': 0.12 }, axes);
    text(tick.label, { x: at, y: frame.top + frame.height + 18, 'text-anchor': 'middle' }, axes);
  }
  for (const tick of y.ticks) {
    const at = sy(tick.value);
    node('line', { x1: frame.left - 5, x2: frame.left, y1: at, y2: at, stroke: '#000' }, axes);
    node('line', { x1: frame.left, x2: frame.left + frame.width, y1: at, y2: at, stroke: '#000', 'stroke-opacity': 0.12 }, axes);
    text(tick.label, { x: frame.left - 8, y: at + 4, 'text-anchor': 'end' }, axes);
  }
  text(x.title, { x: frame.left + frame.width / 2, y: frame.top + frame.height + 38, 'text-anchor': 'middle' }, axes);
  text(y.title, { x: 18, y: frame.top + frame.height / 2, 'text-anchor': 'middle',
                  transform: `rotate(-90 18 ${frame.top + frame.height / 2})` }, axes);
}

function drawLegend(svg: SVGSVGElement, entries: Array<{ label: string; colour: string; dash?: boolean | number[]; fill?: boolean }>): void {
  const legend = node('g', { class: 'legend', 'font-size': 12 }, svg);
  const left = frame.left + frame.width + 16;
  entries.forEach((entry, i) => {
    const y = frame.top + 8 + i * 20;
    if (entry.fill) node('rect', { x: left, y: y - 6, width: 24, height: 12, fill: entry.colour, stroke: '#555', 'stroke-width': 0.5 }, legend);
    else node('line', { x1: left, x2: left + 24, y1: y, y2: y, stroke: entry.colour, 'stroke-width': 2, 'stroke-dasharray': dashOf(entry.dash) }, legend);
    text(entry.label, { x: left + 30, y: y + 4 }, legend);
  });
}

function newSvg(title: string): SVGSVGElement {
  const svg = node('svg', { xmlns: svgNs, viewBox: `0 0 ${size.width} ${size.height}`, width: size.width, height: size.height,
                            'font-family': 'SimSun, "AR PL UMing CN", "WenQuanYi Zen Hei", sans-serif' });
  node('rect', { x: 0, y: 0, width: size.width, height: size.height, fill: '#fff' }, svg);
  if (title) text(title, { x: frame.left + frame.width / 2, y: 24, 'text-anchor': 'middle', 'font-size': 14, 'font-weight': 'bold' }, svg);
  return svg;
}

export function drawChart(chart: ChartData): SVGSVGElement {
  const svg = newSvg(chart.title ?? '');
  drawAxes(svg, chart.x, chart.y);
  const { sx, sy } = scales(chart.x, chart.y);
  const clip = node('clipPath', { id: 'chart-frame' }, node('defs', {}, svg));
  node('rect', { x: frame.left, y: frame.top, width: frame.width, height: frame.height }, clip);
  const plot = node('g', { 'clip-path': 'url(#chart-frame)' }, svg);
  for (const limit of chart.limits ?? []) {
    const at = sy(limit.value);
    node('line', { x1: frame.left, x2: frame.left + frame.width, y1: at, y2: at, stroke: limit.colour ?? '#c00000',
                   'stroke-width': 1, 'stroke-dasharray': dashOf(limit.dash ?? [2, 3]) }, plot);
    text(limit.label, { x: frame.left + frame.width + 4, y: at + 4, 'font-size': 11, fill: limit.colour ?? '#c00000' }, svg);
  }
  for (const series of chart.series) {
    let path = '';
    let pen = false;
    for (const [x, y] of series.points) {
      if (y === null) {
        pen = false;
        continue;
      }
      path += `${pen ? 'L' : 'M'}${sx(x).toFixed(2)},${sy(y).toFixed(2)}`;
      pen = true;
    }
    node('path', { d: path, fill: 'none', stroke: series.colour, 'stroke-width': 1.6,
                   'stroke-dasharray': dashOf(series.dash), 'data-series': series.name }, plot);
    for (const [x, y] of series.points) {
      if (y !== null) node('circle', { cx: sx(x), cy: sy(y), r: 2.5, fill: series.colour }, plot);
    }
  }
  drawLegend(svg, chart.legend ?? chart.series.map((s) => ({ label: s.name, colour: s.colour, dash: s.dash })));
  return svg;
}

// The filled level bands of one period's grid: each band the area at or
// above its low level, drawn from the lowest up.
export function drawMap(map: MapData, period: 'day' | 'night'): SVGSVGElement {
  const svg = newSvg(map.title);
  const { x, y } = map.axes;
  drawAxes(svg, x, y);
  const { sx, sy } = scales(x, y);
  const clip = node('clipPath', { id: 'map-frame' }, node('defs', {}, svg));
  node('rect', { x: frame.left, y: frame.top, width: frame.width, height: frame.height }, clip);
  const plot = node('g', { 'clip-path': 'url(#map-frame)' }, svg);
  const nx = map.xs.length;
  const ny = map.ys.length;
  const values = map[period].map((v) => (v === null ? Number.NaN : v));
  const bands = [...map.bands].sort((a, b) => a.low - b.low);
  const generator = contours().size([nx, ny]).smooth(true).thresholds(bands.map((band) => band.low));
  // Grid index to data: the grid's points are the cells' centres.
  const gx = (i: number) => map.xs[0] + ((i - 0.5) / (nx - 1)) * (map.xs[nx - 1] - map.xs[0]);
  const gy = (j: number) => map.ys[0] + ((j - 0.5) / (ny - 1)) * (map.ys[ny - 1] - map.ys[0]);
  const shapes = generator(values);
  shapes.forEach((shape, i) => {
    const band = bands[i];
    let d = '';
    for (const polygon of shape.coordinates) {
      for (const ring of polygon) {
        d += ring.map(([i0, j0], k) => `${k === 0 ? 'M' : 'L'}${sx(gx(i0)).toFixed(1)},${sy(gy(j0)).toFixed(1)}`).join('') + 'Z';
      }
    }
    if (d) node('path', { d, fill: band.colour, stroke: 'none', 'data-band': band.label }, plot);
  });
  for (const shape of map.shapes) {
    const points = shape.points.map(([px, py]) => `${sx(px).toFixed(1)},${sy(py).toFixed(1)}`).join(' ');
    if (shape.points.length === 1) {
      const [px, py] = shape.points[0];
      node('circle', { cx: sx(px), cy: sy(py), r: 3.5, fill: shape.fill ?? shape.colour ?? '#000', stroke: '#000' }, plot);
    } else {
      node(shape.fill ? 'polygon' : 'polyline', { points, fill: shape.fill ?? 'none', stroke: shape.colour ?? '#000',
                                                  'stroke-width': shape.width ?? 1.5 }, plot);
    }
    if (shape.label) {
      const [px, py] = shape.points[0];
      text(shape.label, { x: sx(px) + 5, y: sy(py) - 5, 'font-size': 11 }, plot);
    }
  }
  drawLegend(svg, bands.map((band) => ({ label: band.label, colour: band.colour, fill: true })).reverse());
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
  private data: ChartData | MapData | null = null;
  private period: 'day' | 'night' = 'day';

  constructor(private readonly facts: WorkbenchFacts, private readonly kind: 'chart' | 'map',
              private readonly say: (text: string) => void) {
    this.element = document.createElement('div');
    this.element.className = `picture picture-${kind}`;
    const tools = document.createElement('div');
    tools.className = 'picture-tools';
    const words = facts.words;
    if (kind === 'map') {
      for (const period of ['day', 'night'] as const) {
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'tool';
        button.dataset.period = period;
        button.textContent = words[period] ?? '';
        button.addEventListener('click', () => {
          this.period = period;
          this.redraw();
        });
        tools.append(button);
      }
    }
    for (const format of ['png', 'svg'] as const) {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'tool';
      button.dataset.export = format;
      button.textContent = words[format === 'png' ? 'exportPng' : 'exportSvg'] ?? '';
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

  show(reply: WorkbenchReply, why: string, _project: Project): void {
    this.data = ((this.kind === 'chart' ? reply.chart : reply.map) as ChartData | MapData | undefined) ?? null;
    this.reason.textContent = this.data ? '' : why;
    this.reason.hidden = this.data !== null;
    this.redraw();
  }

  private redraw(): void {
    this.box.replaceChildren();
    this.svg = null;
    if (!this.data) return;
    this.svg = this.kind === 'chart' ? drawChart(this.data as ChartData) : drawMap(this.data as MapData, this.period);
    this.svg.removeAttribute('width');
    this.svg.removeAttribute('height');
    this.box.append(this.svg);
    this.applyView();
  }

  private applyView(): void {
    const { x, y, width, height } = this.view;
    this.svg?.setAttribute('viewBox', `${x} ${y} ${width} ${height}`);
  }

  // The SVG point under a mouse event.
  private pointOf(event: MouseEvent): { x: number; y: number } | null {
    if (!this.svg) return null;
    const matrix = this.svg.getScreenCTM();
    if (!matrix) return null;
    const point = new DOMPoint(event.clientX, event.clientY).matrixTransform(matrix.inverse());
    return { x: point.x, y: point.y };
  }

  private connectPointer(): void {
    this.box.addEventListener('wheel', (event) => {
      const at = this.pointOf(event);
      if (!at) return;
      event.preventDefault();
      const factor = event.deltaY < 0 ? 1 / 1.2 : 1.2;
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
    this.box.addEventListener('dblclick', () => {
      this.view = { x: 0, y: 0, width: size.width, height: size.height };
      this.applyView();
    });
  }

  // The values nearest the pointer, in the core's words.
  private pointed(at: { x: number; y: number }): void {
    if (!this.data) return;
    const axes = this.kind === 'chart' ? (this.data as ChartData) : (this.data as MapData).axes;
    const x = axes.x.low + ((at.x - frame.left) / frame.width) * (axes.x.high - axes.x.low);
    const y = axes.y.low + ((frame.top + frame.height - at.y) / frame.height) * (axes.y.high - axes.y.low);
    if (x < axes.x.low || x > axes.x.high || y < axes.y.low || y > axes.y.high) return;
    if (this.kind === 'map') {
      const map = this.data as MapData;
      const i = nearest(map.xs, x);
      const j = nearest(map.ys, y);
      const k = j * map.xs.length + i;
      this.element.dataset.pointed = `${i},${j}`;
      this.say(fill(this.facts.words.pointedMap ?? '', [map.xs[i], map.ys[j], map.day[k], map.night[k]]));
    } else {
      const chart = this.data as ChartData;
      const points = chart.series[0]?.points ?? [];
      const i = nearest(points.map((p) => p[0]), x);
      const levels = chart.series.map((s) => `${s.name} ${level(s.points[i]?.[1] ?? null, this.facts.words.none)}`);
      this.say(fill(this.facts.words.pointedChart ?? '', [points[i]?.[0] ?? null, levels.join(this.facts.words.listSeparator ?? ' ')]));
    }
  }

  // Saves the picture on show: SVG as drawn, or PNG at 300 dpi for the
  // picture's size in points (1 pt = 1/72 in).
  private async export(format: 'png' | 'svg'): Promise<void> {
    if (!this.svg) return;
    const copy = this.svg.cloneNode(true) as SVGSVGElement;
    copy.setAttribute('viewBox', `0 0 ${size.width} ${size.height}`);
    copy.setAttribute('width', `${size.width}pt`);
    copy.setAttribute('height', `${size.height}pt`);
    const source = new XMLSerializer().serializeToString(copy);
    const name = this.facts.words[this.kind === 'chart' ? 'chartFile' : 'mapFile'] ?? this.kind;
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

function level(value: number | null, none: string | undefined): string {
  return value === null ? (none ?? '') : String(value);
}

// Puts `values` into the core's template at %1, %2, …
function fill(template: string, values: Array<number | string | null>): string {
  return template.replace(/%(\d)/g, (_m, n: string) => {
    const value = values[Number(n) - 1];
    return value === null || value === undefined ? '' : String(value);
  });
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
