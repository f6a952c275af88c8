// The undo steps of the Diplomacy tab: a new relation block appended to the program's diplomacy file, a changed
// start or end date, a removed block. A saved block is addressed by its index among the blocks of its key as the
// file will stand when the step applies, after the removals already queued.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import {
	DIVERAR_DIPLOMACY_FILE,
	KEYED_SUBJECT_TYPES,
	relationOverlay,
	type DiplomaticRelation,
	type RelationDateField
} from './effectiveRelations';

/** The default end of a relation the form adds, and of a date editor without one; the start defaults to the project's start date. */
export const DEFAULT_RELATION_END = '9999.1.1';

export interface NewRelation {
	relationType: string;
	subjectType: string | null;
	tag: string;
	partner: string;
	start: string;
	end: string;
}

/** "alliance SWE-NOR", "dependency (march) SWE-DAN". */
export function describeRelation(relation: Pick<DiplomaticRelation, 'relation_type' | 'subject_type' | 'first' | 'second'>): string {
	const subject = relation.subject_type ? ` (${relation.subject_type})` : '';
	return `${relation.relation_type}${subject} ${relation.first ?? ''}-${relation.second ?? ''}`;
}

/** The block text of a new relation, its country first. */
export function newRelationText(relation: NewRelation): string {
	const pairs = `first = ${relation.tag} second = ${relation.partner} start_date = ${relation.start} end_date = ${relation.end}`;
	if (relation.relationType !== 'dependency') return `${relation.relationType} = { ${pairs} }`;
	const subject = relation.subjectType ?? 'vassal';
	if ((KEYED_SUBJECT_TYPES as readonly string[]).includes(subject)) return `${subject} = { ${pairs} }`;
	return `dependency = { subject_type = "${subject}" ${pairs} }`;
}

export function addRelationStep(relation: NewRelation): EditComposite {
	return {
		label: `Add ${relation.relationType} ${relation.tag}-${relation.partner}`,
		edits: [{ kind: 'appendText', file: DIVERAR_DIPLOMACY_FILE, text: newRelationText(relation) }]
	};
}

function address(relation: DiplomaticRelation, queued: readonly TypedEdit[]): string {
	const n = relationOverlay(queued).removed.addressOf(relation.file, relation.block_key, relation.edit_block_index);
	return `${relation.block_key}#${n}`;
}

/** Null when the date does not change. */
export function relationDateStep(
	relation: DiplomaticRelation,
	field: RelationDateField,
	value: string,
	queued: readonly TypedEdit[]
): EditComposite | null {
	const current = relation[field];
	if (current === value) return null;
	const block = address(relation, queued);
	const edit: TypedEdit =
		current === null
			? { kind: 'insertStatement', file: relation.file, blockPath: [block], statement: `${field} = ${value}` }
			: { kind: 'setScalar', file: relation.file, path: [block, field], value, quoted: false };
	const which = field === 'start_date' ? 'start' : 'end';
	return { label: `Edit ${which} date of ${describeRelation(relation)}`, edits: [edit] };
}

export function deleteRelationStep(relation: DiplomaticRelation, queued: readonly TypedEdit[]): EditComposite {
	return {
		label: `Delete ${describeRelation(relation)}`,
		edits: [{ kind: 'removeStatement', file: relation.file, blockPath: [], key: address(relation, queued), value: null }]
	};
}
