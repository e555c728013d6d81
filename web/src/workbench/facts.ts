// What the core tells the workbench (talbrix_workbench_facts), in the
// shapes the page builds from. Every word shown comes from here.

import type { GridColumn } from './grid';

export type Project = Record<string, unknown>;

export interface FormField {
  key: string;
  label: string;
  unit?: string;
  tooltip?: string;
  kind?: 'text' | 'number' | 'selector' | 'check' | string;
  items?: string[];
}

export type Area = 'scenarios' | 'road' | 'receptors' | 'barrier' | 'limits' | 'settings' | 'map';

export interface WorkbenchFacts {
  ok: boolean;
  newProject: Project;
  // The input pages and the result pages, in the desktop's order.
  pages: Array<{ key: string; title: string; hint?: string; areas?: Area[]; part?: string }>;
  tables: Partial<Record<Area, { columns: GridColumn[] }>>;
  forms: Partial<Record<Area, { fields: FormField[] }>>;
  parts: string[];
  // Every fixed word of the window: menus, buttons, the status line's
  // texts, the face's name; by key.
  words: Record<string, string>;
  [more: string]: unknown;
}

// Where each area's values sit in the project file: a table's rows or a
// form's object.
export function areaHolder(project: Project, area: Area): unknown {
  const assessment = project.assessment as Record<string, unknown>;
  switch (area) {
    case 'limits':
      return assessment.limits;
    case 'settings':
      return assessment;
    default:
      return project[area];
  }
}

export function tableRows(project: Project, area: Area): Array<Record<string, string | number | boolean>> {
  return (areaHolder(project, area) ?? []) as Array<Record<string, string | number | boolean>>;
}

export function formValues(project: Project, area: Area): Record<string, string | number | boolean> {
  return (areaHolder(project, area) ?? {}) as Record<string, string | number | boolean>;
}
