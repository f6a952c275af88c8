// The text under the pointer in a categorical map mode: the hovered (or selected) group, and in the
// political mode who holds an occupied province.
import type { ModeData } from './modeData';

export interface HoverLabelInput {
	mode: string;
	data: ModeData;
	hovered: number;
	selected: number;
	/** Political mode: the owner and controller of the province under the pointer (pending state first). */
	holder: { owner: string | null; controller: string | null } | null;
	groupIndex: Map<string, number>;
}

/** Empty when nothing is hovered or selected. */
export function hoverLabel(input: HoverLabelInput): string {
	void input;
	throw new Error('not built yet');
}
