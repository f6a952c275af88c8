// How the Diplomacy tab sorts a country's relations into its groups, and what its add form refuses or warns about.
import { activeAt, type DiplomaticRelation } from './effectiveRelations';

export interface RelationGroup {
	label: string;
	relations: DiplomaticRelation[];
	/** Shown only while it holds a relation. */
	hideEmpty: boolean;
}

export function relationGroups(relations: readonly DiplomaticRelation[], tag: string): RelationGroup[] {
	const pick = (type: string, side: 'first' | 'second' | 'either') =>
		relations.filter(
			(relation) =>
				relation.relation_type === type &&
				(side === 'either' ? relation.first === tag || relation.second === tag : relation[side] === tag)
		);
	return [
		{ label: 'Overlord', relations: pick('dependency', 'second'), hideEmpty: true },
		{ label: 'Subjects', relations: pick('dependency', 'first'), hideEmpty: false },
		{ label: 'Alliances', relations: pick('alliance', 'either'), hideEmpty: false },
		{ label: 'Royal marriages', relations: pick('royal_marriage', 'either'), hideEmpty: false },
		{ label: 'Guarantees given', relations: pick('guarantee', 'first'), hideEmpty: false },
		{ label: 'Guarantees received', relations: pick('guarantee', 'second'), hideEmpty: true },
		{ label: 'Warnings given', relations: pick('warning', 'first'), hideEmpty: false },
		{ label: 'Warnings received', relations: pick('warning', 'second'), hideEmpty: true }
	];
}

/** The other side of a row: second when the country is first, else first; "?" when absent. */
export function relationPartner(relation: DiplomaticRelation, tag: string): string {
	return (relation.first === tag ? relation.second : relation.first) ?? '?';
}

/** "future" when it starts after the reference date (the project's start date), else "expired"; null for an active relation. */
export function inactiveBadge(relation: DiplomaticRelation, referenceDate: string): 'future' | 'expired' | null {
	if (relation.active_at_start) return null;
	return relation.start_date !== null && !activeAt(relation.start_date, null, referenceDate) ? 'future' : 'expired';
}

export interface RelationDraft {
	relationType: string;
	subjectType: string | null;
	partner: string | null;
	start: string;
	end: string;
}

const SYMMETRIC = new Set(['alliance', 'royal_marriage']);

export function relationDraftError(draft: RelationDraft, tag: string, relations: readonly DiplomaticRelation[]): string | null {
	if (draft.partner === null) return null;
	if (draft.partner === tag) return 'A country cannot have a relation with itself.';
	const partner = draft.partner;
	const duplicate = relations.some(
		(relation) =>
			relation.active_at_start &&
			relation.relation_type === draft.relationType &&
			(relation.subject_type ?? null) === (draft.relationType === 'dependency' ? draft.subjectType : null) &&
			((relation.first === tag && relation.second === partner) ||
				(SYMMETRIC.has(draft.relationType) && relation.first === partner && relation.second === tag))
	);
	return duplicate ? 'An active relation of this type between these countries already exists.' : null;
}

export function relationDraftWarnings(
	draft: RelationDraft,
	tag: string,
	relations: readonly DiplomaticRelation[],
	referenceDate: string
): string[] {
	const warnings: string[] = [];
	if (!activeAt(draft.start, draft.end, referenceDate)) {
		warnings.push(`⚠ This relation is not active at ${referenceDate} (it will show as expired/future).`);
	}
	if (draft.relationType === 'alliance' && draft.partner !== null) {
		const sides = new Set([tag, draft.partner]);
		const subject = relations.some((relation) => relation.relation_type === 'dependency' && relation.active_at_start && relation.second !== null && sides.has(relation.second));
		if (subject) warnings.push('⚠ One side is a subject — the game ignores alliances involving subjects.');
	}
	return warnings;
}
