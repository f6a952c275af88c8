// Links opened outside the program; the host allows only http, https, mailto and tel.
import { invoke } from './invoke';

export async function openUrl(url: string): Promise<void> {
	await invoke<null>('plugin:opener|open_url', { url });
}
