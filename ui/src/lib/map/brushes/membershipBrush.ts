// The Add and Remove brushes of a mode whose provinces belong to lists held in its own files (trade nodes,
// colonial sets): they paint the selected entry with the membership rules, as one queue step per stroke.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { MapToolHost } from '../surface/mapTool';
import { strokeLabel } from './brushTools';
import { applyMembershipBrushRule, membershipBrushChanges, type MembershipBrushTool, type ProvinceLookup } from './membershipBrushRules';
import { StrokeBrush } from './strokeBrush';

/** What the brush reads of its mode. */
export interface MembershipBrushParts {
	/** The selected entry; the brushes are offered only with one. */
	target(): string | null;
	/** Province id → the key of its entry, with the pending edits; null until loaded. */
	memberships(): ProvinceLookup | null;
	/** The file of an entry's list. */
	fileOf(key: string): string;
	/** Repaints with the running stroke's states; null after its step was pushed. */
	show(states: ReadonlyMap<number, string | null> | null): void;
	/** The working data the rules read: replaced once a pushed step is part of it. */
	basis(): unknown;
}

export class MembershipBrush<T extends MembershipBrushTool> extends StrokeBrush<T, string | null> {
	readonly #tools: readonly T[];
	readonly #parts: MembershipBrushParts;

	constructor(host: MapToolHost, tools: readonly T[], parts: MembershipBrushParts, size: number) {
		super(host, size);
		this.#tools = tools;
		this.#parts = parts;
	}

	protected offered(): readonly T[] {
		return this.#parts.target() === null ? [] : this.#tools;
	}

	protected ready(): boolean {
		return this.#parts.target() !== null && this.#parts.memberships() !== null;
	}

	protected label(tool: T): string {
		return strokeLabel(tool, this.#parts.target() ?? '');
	}

	protected rule(tool: T, id: number, pending: string | null | undefined): { edits: TypedEdit[]; state: string | null } | null {
		const target = this.#parts.target();
		const membership = this.#parts.memberships();
		if (target === null || membership === null) return null;
		const assigned = new Map<number, string | null>(pending === undefined ? [] : [[id, pending]]);
		return applyMembershipBrushRule(tool, target, id, this.host.rows?.get(id), assigned, { membership, fileOf: (key) => this.#parts.fileOf(key) });
	}

	protected changes(tool: T, id: number, pending: string | null | undefined): boolean {
		const target = this.#parts.target();
		const membership = this.#parts.memberships();
		if (target === null || membership === null) return false;
		const current = pending !== undefined ? pending : (membership.get(id) ?? null);
		return membershipBrushChanges(tool, target, current, this.host.rows?.get(id));
	}

	protected show(states: Map<number, string | null> | null): void {
		this.#parts.show(states);
	}

	// These files have no dated history: the step is not routed by the view date.
	protected push(composite: EditComposite): void {
		this.host.queue.push(composite);
	}

	protected basis(): unknown {
		return this.#parts.basis();
	}
}
