// The scripted-definitions registry: the project's scripted triggers and effects by name, and the one
// callback that a link to a definition calls, which the editor fills in to open the definition's view.
import { invoke as hostInvoke, type Invoke } from '$lib/host';
import { LatestLoad } from '$lib/kit/latestAnswer.svelte';

/** One scripted trigger or effect, as `get_scripted_definitions` answers it. */
export interface ScriptedDefinition {
	name: string;
	kind: 'trigger' | 'effect';
	file: string;
	origin: 'mod' | 'base';
	path: string[];
	params: string[];
	lineCount: number;
}

export type ScriptedLinkCallback = (definition: ScriptedDefinition) => void;

export class ScriptedRegistry {
	#invoke: Invoke;
	// A failure leaves the registry empty rather than holding another project's definitions.
	#definitions = new LatestLoad<ScriptedDefinition[]>({ initial: [], clearOnError: true });
	#byName = $derived(new Map(this.#definitions.value.map((definition) => [definition.name, definition])));
	#callback: ScriptedLinkCallback | null = null;

	constructor(invoke: Invoke = hostInvoke) {
		this.#invoke = invoke;
	}

	/** Every definition, triggers first. Reactive. */
	get definitions(): ScriptedDefinition[] {
		return this.#definitions.value;
	}

	/** True until the first load has answered. Reactive. */
	get loading(): boolean {
		return !this.#definitions.answered;
	}

	byName(name: string): ScriptedDefinition | undefined {
		return this.#byName.get(name);
	}

	/** Reads the definitions of the installation and project; a failure leaves the registry empty. Never rejects. */
	async load(installPath: string, modPath: string | null): Promise<void> {
		await this.#definitions.load(() => this.#invoke<ScriptedDefinition[]>('get_scripted_definitions', { installPath, modPath }));
	}

	/** Takes the one callback slot, replacing an earlier callback. */
	register(callback: ScriptedLinkCallback): void {
		this.#callback = callback;
	}

	/** Empties the slot, unless another callback took it since. */
	unregister(callback: ScriptedLinkCallback): void {
		if (this.#callback === callback) this.#callback = null;
	}

	/** What a link to a definition calls; nothing happens while no callback is registered. */
	follow(definition: ScriptedDefinition): void {
		this.#callback?.(definition);
	}
}

let page: ScriptedRegistry | undefined;

/** The page's one registry, read by every script view. */
export function pageScriptedRegistry(): ScriptedRegistry {
	page ??= new ScriptedRegistry();
	return page;
}
