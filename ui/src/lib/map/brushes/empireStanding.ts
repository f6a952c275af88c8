// Where a province stands in the empire for the empire brushes: a member or not, and whether its history states
// "hre" at the top level.
import type { BrushProvince } from './brushRules';
import type { PoliticalState } from '../modes/provinceStates';

/**
 * The province's pending "hre" state first, else the member list. The history states "hre" at the top level when
 * a pending edit states it, or when the member list has the province and no dated block on or before the date
 * sets "hre" (a member is one whose top-level statement says yes unless a dated block decides). A statement a
 * dated block shadows is routed into a dated block, where setting and inserting write the same.
 */
export function empireStanding(
	state: PoliticalState,
	id: number,
	members: ReadonlySet<number>,
	shadowed: ReadonlySet<string>
): Pick<BrushProvince, 'inEmpire' | 'hreStated'> {
	if (state.hre !== null) return { inEmpire: state.hre, hreStated: state.hre };
	const inEmpire = members.has(id);
	return { inEmpire, hreStated: inEmpire && !shadowed.has('hre') };
}

/** The empire's member ids from a `get_hre_members` answer; anything else gives none. */
export function readHreMembers(answer: unknown): Set<number> {
	const ids = (answer as { provinceIds?: unknown } | null)?.provinceIds;
	return new Set(Array.isArray(ids) ? ids.filter((id): id is number => Number.isInteger(id)) : []);
}
