// Tabs over pages, as the desktop's tab widgets.

// A row of tabs over their pages; the first on show.
export function tabs(name: string, pages: Array<{ key: string; title: string; body: HTMLElement }>): HTMLElement {
  const box = document.createElement('div');
  box.className = `tabs tabs-${name}`;
  const strip = document.createElement('div');
  strip.className = 'tab-strip';
  strip.setAttribute('role', 'tablist');
  const bodies = document.createElement('div');
  bodies.className = 'tab-bodies';
  pages.forEach((page, i) => {
    const tab = document.createElement('button');
    tab.type = 'button';
    tab.className = 'tab';
    tab.setAttribute('role', 'tab');
    tab.dataset.page = page.key;
    tab.textContent = page.title;
    page.body.classList.add('tab-body');
    page.body.dataset.page = page.key;
    page.body.hidden = i !== 0;
    tab.setAttribute('aria-selected', String(i === 0));
    tab.addEventListener('click', () => {
      for (const other of strip.children) other.setAttribute('aria-selected', String(other === tab));
      for (const other of bodies.children) (other as HTMLElement).hidden = other !== page.body;
    });
    strip.append(tab);
    bodies.append(page.body);
  });
  box.append(strip, bodies);
  return box;
}
