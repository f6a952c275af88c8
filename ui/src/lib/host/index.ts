// The host client: the only part of the UI that knows how calls reach the host.
export { answerBytes, invoke, type Invoke } from './invoke';
export { listen, type HostEvent } from './events';
export { chooseFolder, openDialog, type OpenDialogOptions, type DialogFilter } from './dialog';
export { currentWindow, type HostWindow, type Position, type Size } from './window';
export { openUrl } from './opener';
