// A country's starting privileges as the Estates tab shows them at the selected date, with the pending
// grants and revocations of its history file laid over the answer of `get_country_estates`, and the undo
// steps that grant and revoke one.
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { pushHistoryEdit } from '$lib/history/datedHistoryEdits';
import { gameDateOrdinal } from '$lib/kit/gameDate';
import type { CountryEstates, StartingPrivilege } from '$lib/mechanics/estates/estateTypes';
import type { DatedBlock } from './provinceDetails';

const GRANT_KEY = 'set_estate_privilege';
const GRANT = /\bset_estate_privilege\s*=\s*([A-Za-z0-9_]+)/g;
const PATH_DATE = /^(\d+\.\d+\.\d+)/;
const STATEMENT_DATE = /^\s*(\d+\.\d+\.\d+)\s*=/;

/** One entry of the list shown: a grant read from the file, or one a pending step adds (that step). */
export interface ShownPrivilege extends StartingPrivilege {
	pending: EditComposite | null;
	/** Where a pending grant writes its statement (a later block of a date is date#k); null for one read. */
	blockPath: string[] | null;
}

/** Every privilege a statement text grants, in order. */
export function grantedPrivileges(statement: string): string[] {
	return [...statement.matchAll(GRANT)].map((match) => match[1]);
}

/** The privileges an edit grants in the file, the date and the block it grants them in; null for an edit that grants none there. */
function grantOf(edit: TypedEdit, file: string): { privileges: string[]; date: string | null; blockPath: string[] } | null {
	if (edit.kind === 'insertStatement' && edit.file === file && edit.blockPath.length <= 1) {
		const date = edit.blockPath.length === 0 ? null : (PATH_DATE.exec(edit.blockPath[0])?.[1] ?? null);
		return { privileges: grantedPrivileges(edit.statement), date, blockPath: [...edit.blockPath] };
	}
	if (edit.kind === 'insertDatedBlock' && edit.file === file) {
		const date = STATEMENT_DATE.exec(edit.statement)?.[1] ?? null;
		return { privileges: grantedPrivileges(edit.statement), date, blockPath: date === null ? [] : [date] };
	}
	return null;
}

/** The date a removal's block path names (the top level: null), so that it drops the entry of that block. */
function removalDate(blockPath: readonly string[]): string | null {
	return blockPath.length === 0 ? null : (PATH_DATE.exec(blockPath[0])?.[1] ?? null);
}

/** Whether a composite is shown at the selected date: undated, no date selected, or dated on or before it. */
function visibleAt(composite: EditComposite, selectedDate: string | null): boolean {
	return composite.date === undefined || selectedDate === null || gameDateOrdinal(composite.date) <= gameDateOrdinal(selectedDate);
}

/** The starting list of the answer with the pending composites (oldest first) visible at the date applied. */
export function privilegeEdits(answer: CountryEstates, composites: readonly EditComposite[], selectedDate: string | null): ShownPrivilege[] {
	const list: ShownPrivilege[] = answer.starting.map((entry) => ({ ...entry, pending: null, blockPath: null }));
	const summary = (key: string) => {
		for (const estate of answer.estates) {
			const offered = estate.privileges.find((privilege) => privilege.key === key);
			if (offered) return { name: offered.name, estate: estate.key };
		}
		return { name: key, estate: null };
	};
	for (const composite of composites) {
		if (!visibleAt(composite, selectedDate)) continue;
		for (const edit of composite.edits) {
			if (edit.kind === 'removeStatement' && edit.file === answer.file && edit.key === GRANT_KEY && edit.value != null) {
				const date = removalDate(edit.blockPath);
				const at = list.findIndex((entry) => entry.privilege === edit.value && entry.date === date);
				if (at >= 0) list.splice(at, 1);
				continue;
			}
			const grant = grantOf(edit, answer.file);
			if (grant === null) continue;
			for (const privilege of grant.privileges) {
				if (list.some((entry) => entry.privilege === privilege)) continue;
				list.push({ privilege, ...summary(privilege), date: grant.date, pending: composite, blockPath: grant.blockPath });
			}
		}
	}
	return list;
}

export interface GrantContext {
	queue: EditQueue;
	tag: string;
	file: string;
	selectedDate: string | null;
	startDate: string;
	datedBlocks: readonly DatedBlock[];
}

export function grantLabel(privilege: string, tag: string): string {
	return `Grant ${privilege} to ${tag}`;
}

/** Queues the grant at the selected date: at the top level, into that date's block, or in a new dated block. */
export function grantPrivilege(context: GrantContext, privilege: string): void {
	const { queue, file } = context;
	const statement = `${GRANT_KEY} = ${privilege}`;
	pushHistoryEdit(
		queue,
		{ file, selectedDate: context.selectedDate, startDate: context.startDate, datedBlocks: [...context.datedBlocks] },
		grantLabel(privilege, context.tag),
		[{ kind: 'insertStatement', file, blockPath: [], statement }],
		[statement]
	);
}

/** Whether a composite is this section's grant of the privilege and nothing else. */
function isOnlyGrant(composite: EditComposite, privilege: string, context: GrantContext): boolean {
	if (composite.label !== grantLabel(privilege, context.tag) || composite.edits.length === 0) return false;
	return composite.edits.every((edit) => {
		const grant = grantOf(edit, context.file);
		return grant !== null && grant.privileges.length === 1 && grant.privileges[0] === privilege;
	});
}

/** The block path of a dated entry read from the file: the first block of its date text that grants it, as date or date#k. */
function entryBlockPath(entry: StartingPrivilege, blocks: readonly DatedBlock[]): string[] {
	if (entry.date === null) return [];
	const block = blocks.find(
		(candidate) =>
			candidate.date === entry.date && candidate.entries.some((line) => line.key === GRANT_KEY && line.value.trim() === entry.privilege)
	);
	const n = block?.occurrence_index ?? 0;
	return [n === 0 ? entry.date : `${entry.date}#${n}`];
}

/**
 * Revokes an entry: a pending grant made by this section alone is taken back, anything else gets the removal
 * of the statement, addressed to the block it stands in.
 */
export function revokePrivilege(context: GrantContext, entry: ShownPrivilege): void {
	const { queue, file } = context;
	if (entry.pending !== null && isOnlyGrant(entry.pending, entry.privilege, context)) {
		queue.revertComposite(entry.pending);
		return;
	}
	const blockPath = entry.blockPath ?? entryBlockPath(entry, context.datedBlocks);
	const dated =
		context.selectedDate !== null && entry.date !== null && gameDateOrdinal(context.selectedDate) > gameDateOrdinal(context.startDate);
	const composite: EditComposite = {
		label: `Revoke ${entry.privilege} from ${context.tag}`,
		edits: [{ kind: 'removeStatement', file, blockPath, key: GRANT_KEY, value: entry.privilege }]
	};
	queue.push(dated ? { ...composite, date: entry.date! } : composite);
}
