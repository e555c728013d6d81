// What the core tells the workbench (talbrix_workbench_facts), and the
// shapes the page builds from. Every word shown comes from here.

import type { GridColumn } from './grid';
import type { MapBand, PictureStyle } from './pictures';

export type Project = Record<string, unknown>;
export type Area = 'scenarios' | 'road' | 'receptors' | 'barrier' | 'limits' | 'settings' | 'map';

export interface FormField {
  key: string;
  path: string[];  // where its value stands in the project object
  label: string;
  unit?: string;
  tooltip?: string;
  symbol?: string;
  kind?: 'text' | 'check' | 'selector' | 'scenario';
  items?: string[];
  values?: string[];  // a selector's values in the project, by item (else its index)
  place: number;  // its column in the core's marks, -1 when it has none
}

export interface FormFacts {
  fields: FormField[];
  note?: string;
  title?: string;
}

export interface PageFacts {
  key: string;
  title: string;
  areas: Area[];
  part?: string;
}

// The core's description as the page uses it.
export interface WorkbenchFacts {
  newProject: Project;
  inputPages: PageFacts[];
  resultPages: PageFacts[];
  tables: Partial<Record<Area, { columns: GridColumn[]; title?: string; note?: string }>>;
  forms: Partial<Record<Area, FormFacts>>;
  parts: string[];
  words: Record<string, string>;
  raw: Record<string, unknown>;
}

interface RawField {
  key: string;
  path: string[];
  label: string;
  unit?: string;
  symbol?: string;
  tooltip?: string;
}

interface RawFacts {
  newProject: Project;
  tables: Record<string, GridColumn[]>;
  forms: Record<string, Record<string, unknown> & { fields: RawField[]; note?: string }>;
  pages: { inputs: Array<{ key: string; name: string }>; results: Array<{ key: string; name: string }> };
  messages?: Record<string, string>;
  words?: Record<string, string>;
  receptorClasses?: Array<{ name: string; day: number; night: number }>;
}

// The areas each input page holds, by the core's page keys.
const inputAreas: Record<string, Area[]> = {
  scenarios: ['scenarios'],
  road: ['road'],
  receptors: ['receptors'],
  barrier: ['barrier'],
  settings: ['limits', 'settings'],
};

function fields(raw: RawField[]): FormField[] {
  return raw.map((field, place) => ({ ...field, kind: 'text', place }));
}

export function readFacts(rawFacts: unknown): WorkbenchFacts {
  const raw = rawFacts as RawFacts;
  const forms: Partial<Record<Area, FormFacts>> = {};
  for (const area of ['road', 'barrier'] as const) {
    forms[area] = { fields: fields(raw.forms[area].fields), note: raw.forms[area].note };
  }
  const settings = raw.forms.settings;
  const atSource = settings.heightAtSource as { path: string[]; label: string; tooltip?: string } | undefined;
  forms.settings = {
    title: settings.receiversTitle as string | undefined,
    note: settings.note,
    fields: [
      ...fields(settings.fields),
      ...(atSource ? [{ key: atSource.path[atSource.path.length - 1], path: atSource.path, label: atSource.label,
                        tooltip: atSource.tooltip, kind: 'check' as const, place: settings.fields.length }] : []),
    ],
  };
  const map = raw.forms.map;
  const kinds = (map.kinds ?? []) as Array<{ key: string; label: string }>;
  forms.map = {
    note: map.note,
    fields: [
      { key: 'kind', path: ['map', 'kind'], label: map.kindLabel as string, tooltip: map.kindTooltip as string | undefined,
        kind: 'selector', items: kinds.map((k) => k.label), values: kinds.map((k) => k.key), place: -1 },
      { key: 'scenario', path: ['map', 'scenario'], label: map.scenarioLabel as string, kind: 'scenario', place: -1 },
      ...fields(map.fields),
    ],
  };
  const tables: WorkbenchFacts['tables'] = {};
  for (const [area, columns] of Object.entries(raw.tables)) tables[area as Area] = { columns };
  // The class column offers the classes' names as it is edited.
  const classes = (raw.receptorClasses ?? []).map((c) => c.name);
  tables.receptors?.columns.forEach((column) => {
    if (column.key === 'class' && classes.length > 0) column.suggestions = classes;
  });
  if (tables.limits) {
    tables.limits.title = settings.limitsTitle as string | undefined;
    tables.limits.note = settings.limitsNote as string | undefined;
  }
  return {
    newProject: raw.newProject,
    inputPages: raw.pages.inputs.map((page) => ({ key: page.key, title: page.name, areas: inputAreas[page.key] ?? [] })),
    resultPages: raw.pages.results.map((page) => ({
      key: page.key, title: page.name, part: page.key, areas: page.key === 'map' ? ['map'] : [],
    })),
    tables,
    forms,
    parts: raw.pages.results.map((page) => page.key),
    words: { ...(raw.messages ?? {}), ...(raw.words ?? {}) },
    raw: raw as unknown as Record<string, unknown>,
  };
}

// Where each table's rows sit in the project file.
export function tableRows(project: Project, area: Area): Array<Record<string, string | number | boolean>> {
  const holder = area === 'limits' ? (project.assessment as Project).limits : project[area];
  return (holder ?? []) as Array<Record<string, string | number | boolean>>;
}

export function valueAt(project: Project, path: readonly string[]): unknown {
  let at: unknown = project;
  for (const step of path) at = (at as Record<string, unknown> | undefined)?.[step];
  return at;
}

export function setValueAt(project: Project, path: readonly string[], value: unknown): void {
  let at = project as Record<string, unknown>;
  for (const step of path.slice(0, -1)) {
    if (typeof at[step] !== 'object' || at[step] === null) at[step] = {};
    at = at[step] as Record<string, unknown>;
  }
  at[path[path.length - 1]] = value;
}

// The pictures' palette, night dashes, level bands and words from the
// core's facts ("pictures"), with the fixed words.
export function pictureStyle(facts: WorkbenchFacts): PictureStyle {
  const pictures = (facts.raw.pictures ?? {}) as {
    palette?: string[]; nightDashes?: number[][]; bands?: MapBand[]; words?: Record<string, string>;
  };
  return {
    palette: pictures.palette ?? [],
    nightDashes: pictures.nightDashes ?? [],
    bands: pictures.bands ?? [],
    words: { ...facts.words, ...(pictures.words ?? {}) },
  };
}
