// The text under the pointer in a categorical map mode: the hovered (or selected) group, and in the
// political mode who holds an occupied province.
import { NO_VALUE, type ModeData } from '../modes/modeData';
import { modeRecord } from '../modes/modeTable';

export interface HoverLabelInput {
	mode: string;
	data: ModeData;
	hovered: number;
	selected: number;
	/** Political mode: the owner and controller of the province under the pointer (pending state first). */
	holder: { owner: string | null; controller: string | null } | null;
	groupIndex: Map<string, number>;
}

/** The controller that stands for rebels, named in words rather than by its group. */
const REBELS_TAG = 'REB';

/** Empty when nothing is hovered or selected. */
export function hoverLabel(input: HoverLabelInput): string {
	const { mode, data, hovered, selected, holder } = input;
	if (data.kind !== 'categorical') return '';
	const group = hovered !== NO_VALUE ? hovered : selected;
	if (group === NO_VALUE) return '';
	let text = `${data.groups[group]?.label ?? ''} `;
	if (modeRecord(mode).stripes && holder?.owner && holder.controller && holder.controller !== holder.owner) {
		text += `occupied by ${controllerName(holder.controller, input)}`;
	}
	return text.trimEnd();
}

function controllerName(tag: string, { data, groupIndex }: HoverLabelInput): string {
	if (tag === REBELS_TAG) return 'Rebels';
	const index = groupIndex.get(tag);
	return (index === undefined ? undefined : data.groups[index]?.label) ?? tag;
}
