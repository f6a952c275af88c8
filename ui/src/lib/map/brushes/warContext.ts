// Who the edited country fights and fights beside at a date, from the wars the core answers: what the occupy and
// restore-control brushes may change.
import { gameDateOrdinal } from '$lib/kit/gameDate';

/** One participant of a `get_wars` answer; dates as "Y.M.D" or null. */
export interface WarParticipant {
	tag: string;
	side: 'attacker' | 'defender';
	join_date: string | null;
	leave_date: string | null;
}

/** The part of a `get_wars` record the brushes read. */
export interface War {
	active_at_date: boolean;
	participants: WarParticipant[];
}

export interface WarContext {
	/** The other side's participants in the country's active wars. */
	enemies: Set<string>;
	/** Every participant of those wars, of either side, the country itself included: empty when it is at peace. */
	partners: Set<string>;
}

/** Joined on or before the date (an ordinal) and not left by it; a participant without a join date never takes part. */
export function takesPartAt(participant: WarParticipant, at: number): boolean {
	if (participant.join_date === null || gameDateOrdinal(participant.join_date) > at) return false;
	return participant.leave_date === null || gameDateOrdinal(participant.leave_date) > at;
}

/** The enemies and war partners of `tag` at `date` over the wars active at that date. */
export function warContext(wars: readonly War[], tag: string, date: string): WarContext {
	const context: WarContext = { enemies: new Set(), partners: new Set() };
	const at = gameDateOrdinal(date);
	for (const war of wars) {
		if (!war.active_at_date) continue;
		const present = war.participants.filter((participant) => takesPartAt(participant, at));
		const own = present.find((participant) => participant.tag === tag);
		if (own === undefined) continue;
		for (const participant of present) {
			context.partners.add(participant.tag);
			if (participant.side !== own.side) context.enemies.add(participant.tag);
		}
	}
	return context;
}

/** Both sides have a participant taking part at the date (an ordinal). */
export function sidesActiveAt(participants: readonly WarParticipant[], at: number): boolean {
	const active = (side: WarParticipant['side']) => participants.some((participant) => participant.side === side && takesPartAt(participant, at));
	return active('attacker') && active('defender');
}

/** Whether `tag` takes part in a war active at `date`. */
export function isAtWar(wars: readonly War[], tag: string, date: string): boolean {
	return warContext(wars, tag, date).partners.size > 0;
}

/** The participants on the other side of `tag` in its wars active at `date`. */
export function warEnemies(wars: readonly War[], tag: string, date: string): string[] {
	return [...warContext(wars, tag, date).enemies];
}

/** Every participant, of both sides and `tag` included, of its wars active at `date`. */
export function warParties(wars: readonly War[], tag: string, date: string): string[] {
	return [...warContext(wars, tag, date).partners];
}
