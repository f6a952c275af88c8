// The state of a shown mechanics list, shared by the mechanics window and the object list of other views: the
// objects with the pending edits laid over them, their rows, the open row, and the create and delete actions.
// The window's list also offers religion groups and writes sprites; the other views' list does neither.
import type { EditQueue } from '$lib/edits/EditQueue';
import type { Invoke } from '$lib/host';
import { ListFilter } from '$lib/kit/listFilter.svelte';
import { pendingEdits } from './currentValues';
import { deleteComposite, LIST_KEY_RULE, NO_GROUP, newObjectKey, schoolFile, schoolGroups, WINDOW_KEY_RULE } from './mechanicCreate';
import { newMechanicObject } from './newMechanicObject';
import { filterObjectRows, objectRowId, objectRows, type ObjectRow } from './objectRows';
import { objectKeySet, overlayPendingMechanics } from './pendingOverlay';
import type { MechanicReference } from './referenceData';
import type { MechanicObject, MechanicsList } from './types';

/** What the object editor of an open row is given besides its object. */
export interface ObjectEditorContext {
	installPath: string;
	modPath: string | null;
	date: string | null;
	queue: EditQueue;
	reference: MechanicReference;
	onopenevents?: (eventId: string) => void;
	/** Opens the government names editor for a rank; without it the editor offers no naming. */
	onopennaming?: (key: string) => void;
	confirm: (text: string) => boolean;
}

export interface ListingSource {
	invoke: Invoke;
	/** The list as read; null until it has come. */
	list: () => MechanicsList | null;
	queue: () => EditQueue;
	paths: () => { installPath: string; modPath: string | null };
	/** The window's list: its key rule, religion groups, sprites and schools deleted inside their group. */
	inWindow: boolean;
}

export class MechanicListing {
	readonly #source: ListingSource;
	/** The id of the open row, or null. */
	expanded = $state<string | null>(null);
	newName = $state('');
	/** The religion group a new school goes into; "" for the first one. */
	group = $state('');
	createError = $state<string | null>(null);
	creating = $state(false);
	/** The window's search and "Mod only"; the other views' list shows every row. */
	readonly filter = new ListFilter();

	constructor(source: ListingSource) {
		this.#source = source;
	}

	readonly #edits = $derived.by(() => this.#source.queue().serialize());
	readonly shown = $derived.by(() => {
		const list = this.#source.list();
		return list ? overlayPendingMechanics(list, this.#edits) : null;
	});
	readonly rows = $derived.by((): ObjectRow[] =>
		this.shown ? objectRows(this.shown.objects, pendingEdits(this.#edits), this.shown.meta.hasColor) : []
	);
	readonly filtered = $derived.by(() => filterObjectRows(this.rows, this.filter.search, this.filter.modOnly));
	/** The groups a new school may go into; null for a family not nested in groups. */
	readonly groups = $derived.by(() => (this.#source.inWindow && this.shown?.meta.groupNested ? schoolGroups(this.shown.objects) : null));

	toggle(row: ObjectRow): void {
		this.expanded = this.expanded === row.id ? null : row.id;
	}

	/** Forgets the typed name, the chosen group and the last refusal. */
	resetCreate(): void {
		this.newName = '';
		this.group = '';
		this.createError = null;
	}

	async create(): Promise<void> {
		const listed = this.shown;
		if (this.creating || !listed) return;
		const checked = newObjectKey(this.newName, objectKeySet(listed), this.#source.inWindow ? WINDOW_KEY_RULE : LIST_KEY_RULE);
		if ('error' in checked) {
			this.createError = checked.error;
			return;
		}
		let school: { group: string; file: string } | undefined;
		if (this.groups !== null) {
			const chosen = this.group || this.groups[0];
			if (!chosen) {
				this.createError = NO_GROUP;
				return;
			}
			school = { group: chosen, file: schoolFile(listed.objects, chosen, listed.meta.projectFile) };
		}
		this.creating = true;
		this.createError = null;
		try {
			const queue = this.#source.queue();
			const made = await newMechanicObject(
				this.#source.invoke,
				this.#source.paths(),
				{ family: listed.meta.id, key: checked.key, school, withSprite: this.#source.inWindow },
				listed.objects,
				queue.serialize()
			);
			// Another family shown meanwhile: the new object is not made there.
			if (this.#source.list()?.meta.id !== listed.meta.id) return;
			queue.push(made.composite);
			this.newName = '';
			this.expanded = objectRowId({ file: made.file, group: school?.group ?? null, editKey: checked.key, key: checked.key });
		} catch (error) {
			this.createError = String(error);
		} finally {
			this.creating = false;
		}
	}

	/** Deletes the object once the user agrees. */
	remove(object: MechanicObject, confirm: (text: string) => boolean): void {
		if (!confirm(`Delete "${object.key}"?`)) return;
		this.#source.queue().push(deleteComposite(object, this.#source.inWindow));
		if (this.expanded === objectRowId(object)) this.expanded = null;
	}
}
