// The province-names editor of one namer's file: the file as loaded, the working list the user changes, the
// row and add forms, and the undo steps each change queues; the file itself is written only by the save.
import type { Invoke } from '$lib/host';
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { LatestRequest } from '$lib/kit/latestAnswer.svelte';
import { checkNewName } from './provinceNameForm';
import {
	namePair,
	nameStatement,
	PROVINCE_NAMES_FOLDER,
	provinceNamesFileText,
	provinceNamesPath,
	quoteRefusal,
	type ProvinceNameEntry
} from './provinceNameText';

/** The answer of `get_province_names`. */
export interface ProvinceNamesAnswer {
	key: string;
	source_file: string;
	exists: boolean;
	entries: ProvinceNameEntry[];
}

/** What the file says of one id once the queued steps are applied. */
interface FileRecord {
	/** The id has a statement in the file. */
	onFile: boolean;
	/** That statement is the block form with a capital. */
	hadCapital: boolean;
}

/** The row in edit with its two texts. */
export interface RowEdit {
	id: number;
	name: string;
	capital: string;
	message: string;
}

export interface AddForm {
	open: boolean;
	id: string;
	name: string;
	capital: string;
	message: string;
}

const CLOSED_FORM: AddForm = { open: false, id: '', name: '', capital: '', message: '' };

export class ProvinceNamesModel {
	/** Null until the answer for the current key arrives. */
	answer = $state.raw<ProvinceNamesAnswer | null>(null);
	error = $state('');
	entries = $state.raw<ProvinceNameEntry[]>([]);
	fileKey = $state('');
	editing = $state<RowEdit | null>(null);
	form = $state<AddForm>({ ...CLOSED_FORM });
	/** This editor armed the map's province pick and waits for its province. */
	pickArmed = $state(false);
	#records = new Map<number, FileRecord>();
	/** The last rename queued, with the record of its id from before it. */
	#lastRename: { composite: EditComposite; before: FileRecord } | null = null;
	#requests = new LatestRequest();

	constructor(
		readonly invoke: Invoke,
		/** The session's queue, read at each change. */
		readonly queue: () => Pick<EditQueue, 'push' | 'composites'>
	) {}

	/** Reads the key's file; an answer for a key asked before this one is dropped. */
	async load(installPath: string, modPath: string | null, fileKey: string): Promise<void> {
		const ticket = this.#requests.begin();
		this.fileKey = fileKey;
		this.answer = null;
		this.error = '';
		let answer: ProvinceNamesAnswer;
		try {
			answer = await this.invoke<ProvinceNamesAnswer>('get_province_names', { installPath, modPath, key: fileKey });
		} catch (error) {
			if (this.#requests.isCurrent(ticket)) this.error = String(error);
			return;
		}
		if (!this.#requests.isCurrent(ticket)) return;
		this.entries = answer.entries.map((entry) => ({ ...entry }));
		this.#records = new Map();
		for (const entry of answer.entries) {
			if (!this.#records.has(entry.id)) this.#records.set(entry.id, { onFile: true, hadCapital: entry.capital !== null });
		}
		this.answer = answer;
	}

	get loading(): boolean {
		return this.answer === null && this.error === '';
	}

	/** The file the edits go to. */
	get path(): string {
		return this.answer?.source_file ?? provinceNamesPath(this.fileKey);
	}

	get exists(): boolean {
		return this.answer?.exists ?? false;
	}

	/** The path without its folder. */
	get fileName(): string {
		const path = this.path;
		return path.startsWith(PROVINCE_NAMES_FOLDER) ? path.slice(PROVINCE_NAMES_FOLDER.length) : path;
	}

	/** The working list by id, the entries whose id, name or capital holds the search text (any letter case). */
	rows(search: string): ProvinceNameEntry[] {
		const needle = search.trim().toLowerCase();
		return [...this.entries]
			.sort((a, b) => a.id - b.id)
			.filter(
				(entry) =>
					String(entry.id).includes(needle) ||
					entry.name.toLowerCase().includes(needle) ||
					(entry.capital ?? '').toLowerCase().includes(needle)
			);
	}

	/** Names the province (a new name or a changed one) and queues the step; an empty name changes nothing. */
	commit(id: number, nameText: string, capitalText: string): void {
		const name = nameText.trim();
		if (name === '') return;
		const capital = capitalText.trim() === '' ? null : capitalText.trim();
		const entry: ProvinceNameEntry = { id, name, capital };
		const at = this.entries.findIndex((candidate) => candidate.id === id);
		this.entries = at < 0 ? [...this.entries, entry] : this.entries.map((candidate, i) => (i === at ? entry : candidate));
		if (!this.exists) return this.#queueWholeFile();
		const file = this.path;
		const key = this.fileKey;
		const record = this.#records.get(id);
		const withCapital = capital !== null;
		if (record === undefined || !record.onFile) {
			this.#records.set(id, { onFile: true, hadCapital: withCapital });
			this.queue().push({
				label: `Name province #${id} in ${key}`,
				edits: [{ kind: 'insertStatement', file, blockPath: [], statement: nameStatement(entry) }],
				coalesceKey: `pnames-add:${key}:${id}`
			});
			return;
		}
		// A rename right after a rename of the same id replaces it in the queue, so it must hold the whole change
		// from the file as it was before that one.
		const coalesceKey = `pnames-edit:${key}:${id}`;
		const last = this.#lastRename;
		const replaces = last !== null && last.composite.coalesceKey === coalesceKey && this.queue().composites.at(-1) === last.composite;
		const before = replaces ? last.before : { ...record };
		let edits: TypedEdit[];
		if (withCapital && before.hadCapital) edits = [{ kind: 'setBlock', file, path: [String(id)], value: namePair(name, capital) }];
		else if (!withCapital && !before.hadCapital) edits = [{ kind: 'setScalar', file, path: [String(id)], value: name, quoted: true }];
		else
			edits = [
				{ kind: 'removeStatement', file, blockPath: [], key: String(id) },
				{ kind: 'insertStatement', file, blockPath: [], statement: nameStatement(entry) }
			];
		record.hadCapital = withCapital;
		const composite: EditComposite = { label: `Rename province #${id} in ${key}`, edits, coalesceKey };
		this.queue().push(composite);
		this.#lastRename = { composite, before };
	}

	/** Drops the province's name and queues its removal where the file has it. */
	remove(id: number): void {
		this.entries = this.entries.filter((entry) => entry.id !== id);
		if (!this.exists) this.#queueWholeFile();
		else if (this.#records.get(id)?.onFile) {
			this.queue().push({
				label: `Remove province #${id} name in ${this.fileKey}`,
				edits: [{ kind: 'removeStatement', file: this.path, blockPath: [], key: String(id) }],
				coalesceKey: `pnames-rm:${this.fileKey}:${id}`
			});
		}
		this.#records.set(id, { onFile: false, hadCapital: false });
		if (this.editing?.id === id) this.editing = null;
	}

	/** A file that does not exist yet is created whole, so every change replaces the one step that creates it. */
	#queueWholeFile(): void {
		this.queue().push({
			label: `Edit province names for ${this.fileKey}`,
			edits: [{ kind: 'createFile', file: this.path, text: provinceNamesFileText(this.entries) }],
			coalesceKey: `pnames-file:${this.fileKey}`
		});
	}

	startEdit(id: number): void {
		const entry = this.entries.find((candidate) => candidate.id === id);
		if (entry) this.editing = { id, name: entry.name, capital: entry.capital ?? '', message: '' };
	}

	/** Commits the row in edit; a name or capital that cannot be written keeps the row open with the reason. */
	commitEdit(): void {
		const edit = this.editing;
		if (edit === null) return;
		if (edit.name.trim() !== '') {
			const refusal = quoteRefusal(edit.name, edit.capital);
			if (refusal !== null) {
				edit.message = refusal;
				return;
			}
			this.commit(edit.id, edit.name, edit.capital);
		}
		this.editing = null;
	}

	cancelEdit(): void {
		this.editing = null;
	}

	/** Opens the add form with the id typed last and no name or capital. */
	openAdd(): void {
		this.form = { open: true, id: this.form.id, name: '', capital: '', message: '' };
	}

	/** Adds the form's name when it passes the checks (the form then closes empty), else shows why not. */
	submitAdd(): void {
		const check = checkNewName(this.form, this.entries);
		if ('message' in check) {
			this.form.message = check.message;
			return;
		}
		this.commit(check.id, check.name, check.capital);
		this.form = { ...CLOSED_FORM };
	}

	closeAdd(): void {
		this.form.open = false;
	}

	/** Takes a province picked on the map when this editor armed the pick: the add form opens with its id. */
	takePick(id: number | null): boolean {
		if (id === null || !this.pickArmed) return false;
		this.pickArmed = false;
		this.form = { open: true, id: String(id), name: '', capital: '', message: '' };
		return true;
	}
}
