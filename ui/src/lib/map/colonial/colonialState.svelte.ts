// The colonial regions or trade companies the two colonial modes show, shared by their map tools and the colonial
// panels: the loaded data and its issues while one of those modes is loaded, the shown data with the pending
// edits, the owner of each province and the set selected on the map.
import type { EditQueue } from '$lib/edits/EditQueue';
import type { Invoke } from '$lib/host';
import { issueList, type Issue } from '$lib/kit/validationIssue';
import type { SideData } from '../modes/modeSideLoads';
import { modeRecord } from '../modes/modeTable';
import { PendingNetwork } from '../modes/pendingNetwork.svelte';
import { applyPendingColonialEdits, colonialOwnerMap, type ColonialData, type ColonialEntry, type ColonialKindId } from './colonialEdits';

function dataOf(answer: unknown): ColonialData | null {
	const data = answer as ColonialData | null | undefined;
	return data && Array.isArray(data.entries) && typeof data.project_file === 'string' ? data : null;
}

/** The kind label of a colonial kind, as panels and prompts name it. */
export function colonialKindLabel(kind: string): string {
	return kind === 'trade_companies' ? 'Trade company' : 'Colonial region';
}

export class ColonialState extends PendingNetwork<ColonialData> {
	/** The colonial mode shown; null in every other mode. */
	kind = $state.raw<ColonialKindId | null>(null);
	/** What the colonial checks said of the saved files. */
	issues = $state.raw<Issue[]>([]);
	/** The key of the set selected on the map, or null. */
	selected = $state.raw<string | null>(null);

	constructor(invoke: Invoke, queue: EditQueue) {
		super(invoke, queue, applyPendingColonialEdits);
	}

	/**
	 * The issues a colonial panel lists: those that jump to the selected set while one is selected on the map, all
	 * of them while none is.
	 */
	readonly panelIssues: Issue[] = $derived.by(() => {
		const selected = this.selected;
		if (selected === null) return this.issues;
		return this.issues.filter((issue) => (issue.jump?.kind === 'colonial_region' || issue.jump?.kind === 'trade_company') && String(issue.jump.id) === selected);
	});

	/** The set of `key` in the shown data while the map shows the colonial mode `kind`. */
	entryOf(kind: string, key: string): ColonialEntry | undefined {
		return this.kind === kind ? this.working?.entries.find((entry) => entry.key === key) : undefined;
	}

	/** Province id → the key of its set in the shown data. */
	readonly owners: Map<number, string> | null = $derived(this.working && colonialOwnerMap(this.working));

	/** A mode's data loaded: the data and issues of its side loads in the colonial modes, nothing in the others. */
	shown(mode: string, side: SideData): void {
		this.reads.supersede();
		const colonial = modeRecord(mode).tools === 'colonial';
		const data = colonial ? dataOf(side.colonialData) : null;
		this.kind = colonial ? (mode as ColonialKindId) : null;
		this.base = data;
		this.issues = data ? issueList(side.issues) : [];
		this.selected = null;
	}

	/**
	 * After a save while the data is held: the shown data stands for the saved files until they are read again;
	 * then the data and the issues are fetched. A failure keeps what is held (an empty issue list for the checks).
	 */
	async afterSave(installPath: string, folder: string, onfresh?: (data: ColonialData) => void): Promise<void> {
		const kind = this.kind;
		if (kind === null) return;
		const fresh = await this.reread(async () => dataOf(await this.invoke<unknown>('get_colonial_data', { kind, installPath, modPath: folder })));
		if (fresh === null) return;
		onfresh?.(fresh.network);
		const issues = await this.invoke<unknown>('validate', { installPath, modPath: folder, domain: kind }).catch(() => []);
		if (this.reads.isCurrent(fresh.request)) this.issues = issueList(issues);
	}
}
