// The scripted-definitions registry: the project's scripted triggers and effects by name, and the one
// callback that a link to a definition calls, which the editor fills in to open the definition's view.
import { invoke as hostInvoke, type Invoke } from '$lib/host';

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
	#definitions = $state<ScriptedDefinition[]>([]);
	#byName = $derived(new Map(this.#definitions.map((definition) => [definition.name, definition])));
	#callback: ScriptedLinkCallback | null = null;
	// Loads may answer out of order; only the newest one counts.
	#generation = 0;

	constructor(invoke: Invoke = hostInvoke) {
		this.#invoke = invoke;
	}

	/** Every definition, triggers first. Reactive. */
	get definitions(): ScriptedDefinition[] {
		return this.#definitions;
	}

	byName(name: string): ScriptedDefinition | undefined {
		return this.#byName.get(name);
	}

	/** Reads the definitions of the installation and project; a failure leaves the registry empty. Never rejects. */
	async load(installPath: string, modPath: string | null): Promise<void> {
		const generation = ++this.#generation;
		let definitions: ScriptedDefinition[];
		try {
			definitions = await this.#invoke<ScriptedDefinition[]>('get_scripted_definitions', { installPath, modPath });
		} catch {
			definitions = [];
		}
		if (generation === this.#generation) this.#definitions = definitions;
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
