// The Scripted Triggers & Effects view's list and creations: the chips and search over the registry's
// definitions with those that pending edits add, and the change that creates a definition.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { ScriptedDefinition } from '$lib/scripted/scriptedRegistry.svelte';
import { fileExists, pendingTopLevelKeys, scaffoldEdit, type Scaffold } from '../newStatements';

export type ScriptedKind = 'trigger' | 'effect';
export type ScriptedChip = 'all' | ScriptedKind;

export const SCRIPTED_FILES: Record<ScriptedKind, string> = {
	trigger: 'common/scripted_triggers/zz_rktoolkit_scripted_triggers.txt',
	effect: 'common/scripted_effects/zz_rktoolkit_scripted_effects.txt'
};

export const DUPLICATE_MESSAGE = 'A scripted definition with that name already exists.';

export interface ListedDefinition extends ScriptedDefinition {
	/** Created in this session and not saved yet. */
	pending?: boolean;
}

/** The registry's definitions and, after them, those that pending edits add to the toolkit files. */
export function withPendingDefinitions(listed: readonly ScriptedDefinition[], edits: readonly TypedEdit[]): ListedDefinition[] {
	const names = new Set(listed.map((definition) => definition.name));
	const pending: ListedDefinition[] = [];
	for (const kind of ['trigger', 'effect'] as const) {
		const file = SCRIPTED_FILES[kind];
		for (const name of pendingTopLevelKeys(edits, file)) {
			if (names.has(name)) continue;
			names.add(name);
			pending.push({ name, kind, file, origin: 'mod', path: [name], params: [], lineCount: 3, pending: true });
		}
	}
	return [...listed, ...pending];
}

/** The definitions the chip and the search keep, sorted by name in locale order. */
export function filterDefinitions<T extends ScriptedDefinition>(definitions: readonly T[], chip: ScriptedChip, search: string): T[] {
	const needle = search.trim().toLowerCase();
	return definitions
		.filter((definition) => (chip === 'all' || definition.kind === chip) && definition.name.toLowerCase().includes(needle))
		.sort((a, b) => a.name.localeCompare(b.name));
}

/** The duplicate message when the trimmed name is listed or pending already; null when it is free. */
export function nameTaken(definitions: readonly ScriptedDefinition[], name: string): string | null {
	const trimmed = name.trim();
	return definitions.some((definition) => definition.name === trimmed) ? DUPLICATE_MESSAGE : null;
}

/** The change that creates a definition from the core's scaffold of it. */
export function createDefinitionComposite(
	listed: readonly ScriptedDefinition[],
	edits: readonly TypedEdit[],
	kind: ScriptedKind,
	name: string,
	scaffold: Scaffold
): EditComposite {
	const modFiles = listed.filter((definition) => definition.origin === 'mod').map((definition) => definition.file);
	return { label: `Create scripted ${kind} ${name}`, edits: [scaffoldEdit(scaffold, fileExists(modFiles, edits, scaffold.file))] };
}
