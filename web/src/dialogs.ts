// The message boxes of a run and of a record: modal, with the title, the
// warning sign where the core asks for one, the prompt and a 确定 button.
// Each returns when the user has closed it (确定, Enter, Space or Esc).

import type { Message } from './core';
import { okCaption } from './texts';

const warningSign =
  '<svg viewBox="0 0 32 32" width="32" height="32" aria-hidden="true">' +
  '<path d="M16 2 L31 29 H1 Z" fill="#ffcc00" stroke="#8a6d00" stroke-width="1.5" stroke-linejoin="round"/>' +
  '<rect x="14.5" y="10" width="3" height="11" rx="1" fill="#000"/>' +
  '<circle cx="16" cy="25" r="1.8" fill="#000"/></svg>';

export function showMessage(message: Message): Promise<void> {
  const dialog = document.createElement('dialog');
  dialog.className = 'message-box';
  dialog.setAttribute('aria-labelledby', 'message-title');
  dialog.setAttribute('aria-describedby', 'message-prompt');

  const title = document.createElement('div');
  title.className = 'message-title';
  title.id = 'message-title';
  title.textContent = message.title;

  const body = document.createElement('div');
  body.className = 'message-body';
  if (message.icon === 'warning') {
    const icon = document.createElement('span');
    icon.className = 'message-icon';
    icon.innerHTML = warningSign;
    body.append(icon);
  }
  const prompt = document.createElement('p');
  prompt.className = 'message-prompt';
  prompt.id = 'message-prompt';
  prompt.textContent = message.prompt;
  body.append(prompt);

  const buttons = document.createElement('div');
  buttons.className = 'message-buttons';
  const ok = document.createElement('button');
  ok.type = 'button';
  ok.className = 'message-ok';
  ok.textContent = okCaption;
  buttons.append(ok);

  dialog.append(title, body, buttons);
  document.body.append(dialog);
  return new Promise((resolve) => {
    ok.addEventListener('click', () => dialog.close());
    dialog.addEventListener('close', () => {
      dialog.remove();
      resolve();
    });
    dialog.showModal();
    ok.focus();
  });
}

// The boxes of `messages` one after another, each after the last was closed.
export async function showMessages(messages: readonly Message[]): Promise<void> {
  for (const message of messages) await showMessage(message);
}
