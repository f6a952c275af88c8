// What the province panel's sections of game objects (great projects, mercenary companies) keep and do alike: the
// list read with the pending edits of the moment, the one open row, the add form, the known modifiers and
// triggers, and the steps around a creation and a deletion.
import { untrack } from 'svelte';
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import { invoke } from '$lib/host';
import { LatestLoad } from '$lib/kit/latestAnswer.svelte';
import { knownModifiers, type KnownModifier } from '$lib/kit/modifierValues';
import type { KnownKeyword } from '$lib/script/scriptBlock';

export interface ProvinceSectionSource {
	installPath: string;
	modPath: string | null;
	id: number;
	queue: EditQueue;
}

export class ProvinceSection<A> {
	readonly load = new LatestLoad<A | null>({ initial: null, clearWhileLoading: true });
	/** Bumped after a create or a delete: the list is read again. */
	reloads = $state(0);
	openKey = $state<string | null>(null);
	known = $state.raw<KnownModifier[]>([]);
	triggers = $state.raw<KnownKeyword[]>([]);
	formOpen = $state(false);
	newName = $state('');
	formError = $state<string | null>(null);
	creating = $state(false);
	readonly #source: () => ProvinceSectionSource;
	readonly #id: number;

	/**
	 * Made while the section's component initialises: `command` lists the province's objects, on show, on a change
	 * of paths or province and after `reloads` moves. The queue's later changes alone do not read it again.
	 */
	constructor(command: string, source: () => ProvinceSectionSource) {
		this.#source = source;
		this.#id = $derived(source().id);
		// Once per section: a failure leaves a list empty.
		void invoke<unknown>('get_known_modifiers').then((answer) => (this.known = knownModifiers(answer)), () => {});
		void invoke<KnownKeyword[]>('get_known_triggers').then((answer) => (this.triggers = answer), () => {});

		$effect(() => {
			const { installPath, modPath, id, queue } = source();
			void this.reloads;
			const edits = untrack(() => queue.serialize());
			void this.load.load(() => invoke<A>(command, { installPath, modPath, id, edits }));
		});
		// Another province's open row and form stay behind.
		$effect.pre(() => {
			void this.#id;
			untrack(() => {
				this.openKey = null;
				this.formOpen = false;
			});
		});
	}

	get loading(): boolean {
		return this.load.loading && this.load.value === null;
	}

	openForm(): void {
		this.formOpen = true;
		this.formError = null;
	}

	/**
	 * One creation: `build` queues the new object and answers its key, or answers the error text that stops it.
	 * On success the form closes, the list is read again and the new object opens; a failure stays in the form.
	 */
	async create(build: () => Promise<{ key: string } | { error: string }>): Promise<void> {
		this.formError = null;
		this.creating = true;
		try {
			const made = await build();
			if ('error' in made) {
				this.formError = made.error;
				return;
			}
			this.newName = '';
			this.formOpen = false;
			this.openKey = made.key;
			this.reloads++;
		} catch (failure) {
			this.formError = String(failure);
		} finally {
			this.creating = false;
		}
	}

	/** Queues the deletion of the object `key` once `confirmed`, collapses it and reads the list again. */
	remove(key: string, confirmed: boolean, step: EditComposite): void {
		if (!confirmed) return;
		this.#source().queue.push(step);
		if (this.openKey === key) this.openKey = null;
		this.reloads++;
	}
}
