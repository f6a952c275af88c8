// The link mode's checks before a requirement is queued: whether it would close a cycle among the missions on
// the board, and whether the dependent requires the prerequisite already.
import type { ListedSeries, Mission } from './missionRecords';

/**
 * Whether making `dependent` require `prereq` closes a cycle: over every series on the board, each key maps to the
 * union of the requirements of its missions; a walk from the prerequisite's requirements that reaches the
 * dependent, or a mission linked to itself, is one.
 */
export function linkCreatesCycle(series: readonly ListedSeries[], prereq: string, dependent: string): boolean {
	if (prereq === dependent) return true;
	const requires = new Map<string, string[]>();
	for (const one of series) {
		for (const mission of one.missions) requires.set(mission.key, [...(requires.get(mission.key) ?? []), ...mission.requiredMissions]);
	}
	const stack = [...(requires.get(prereq) ?? [])];
	const visited = new Set<string>();
	while (stack.length > 0) {
		const name = stack.pop()!;
		if (visited.has(name)) continue;
		visited.add(name);
		stack.push(...(requires.get(name) ?? []));
	}
	return visited.has(dependent);
}

/** Why the link is refused, or null when it may be queued. */
export function linkRefusal(series: readonly ListedSeries[], prereq: Mission, dependent: Mission): string | null {
	if (linkCreatesCycle(series, prereq.key, dependent.key)) {
		return `Rejected: linking "${prereq.key}" → "${dependent.key}" would create a requirement cycle.`;
	}
	if (dependent.requiredMissions.includes(prereq.key)) return `"${dependent.key}" already requires "${prereq.key}".`;
	return null;
}
