// New culture and religion groups as undo steps: the scaffold's block inserted at the top level of the
// sibling's file and the group's display name given to its key. Each step remembers the key it adds, so a
// later scaffold is asked to avoid the keys still queued or saved since the group list was read.
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import type { GroupScaffold } from './groupDetails';

export type GroupKind = 'culture' | 'religion';

const added = new WeakMap<EditComposite, { kind: GroupKind; key: string }>();

export function pushGroupScaffold(queue: EditQueue, kind: GroupKind, scaffold: GroupScaffold): EditComposite {
	const composite: EditComposite = {
		label: `New ${kind} group ${scaffold.group_name.trim() || scaffold.group_key}`,
		edits: [
			{ kind: 'insertStatement', file: scaffold.source_file, blockPath: [], statement: scaffold.block },
			{ kind: 'locOverride', key: scaffold.group_key, value: scaffold.group_name }
		]
	};
	queue.push(composite);
	added.set(composite, { kind, key: scaffold.group_key });
	return composite;
}

/** The group keys the steps add, of that kind. */
export function scaffoldKeys(composites: readonly EditComposite[], kind: GroupKind): string[] {
	return composites.flatMap((composite) => {
		const entry = added.get(composite);
		return entry && entry.kind === kind ? [entry.key] : [];
	});
}
