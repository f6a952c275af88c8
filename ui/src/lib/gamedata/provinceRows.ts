// How the province panel lays out what it only shows: its content tabs, the timeline's blocks, the geography
// rows and the statements no field takes.
import type { TimelineBlock } from '$lib/timeline/timelineIntentEdits';
import type { ContentTab } from './contentTabs';
import type { DatedBlock, KeyName, ProvinceDetails, ProvinceGeography, RawStatement } from './provinceDetails';

/** The panel's content tabs. */
export const PROVINCE_TABS: readonly ContentTab[] = [
	{ id: 'overview', label: 'Overview' },
	{ id: 'military', label: 'Military & Unrest' },
	{ id: 'monuments', label: 'Monuments' }
];


export function timelineBlocks(blocks: readonly DatedBlock[]): TimelineBlock[] {
	return blocks.map((block) => ({
		date: block.date,
		occurrenceIndex: block.occurrence_index,
		postStart: block.post_start,
		entries: block.entries.map((entry) => ({ key: entry.key, value: entry.value, isBlock: entry.is_block }))
	}));
}

export interface GeographyRow {
	label: string;
	/** The display name, "yes" or "no", or "—" for none. */
	text: string;
	/** The game key behind the name, when there is one. */
	key: string | null;
}

const GEOGRAPHY_LABELS: [keyof ProvinceGeography, string][] = [
	['area', 'Area'],
	['region', 'Region'],
	['superregion', 'Superregion'],
	['trade_node', 'Trade node'],
	['climate', 'Climate'],
	['winter', 'Winter'],
	['impassable', 'Impassable'],
	['monsoon', 'Monsoon'],
	['continent', 'Continent'],
	['terrain_override', 'Terrain override'],
	['water', 'Water']
];

export function geographyRows(geography: ProvinceGeography): GeographyRow[] {
	return GEOGRAPHY_LABELS.map(([field, label]) => {
		const value = geography[field] as KeyName | boolean | null;
		if (typeof value === 'boolean') return { label, text: value ? 'yes' : 'no', key: null };
		if (value === null) return { label, text: '—', key: null };
		return { label, text: value.name || value.key, key: value.key };
	});
}

/** The top-level statements no field takes, without the dated blocks, which the timeline shows. */
export function otherStatements(details: Pick<ProvinceDetails, 'raw_remainder' | 'dated_blocks'>): RawStatement[] {
	const dates = new Set(details.dated_blocks.map((block) => block.date));
	return details.raw_remainder.filter((statement) => !(statement.is_block && dates.has(statement.key)));
}

export function statementLine(statement: RawStatement): string {
	return statement.key === '' ? statement.value : `${statement.key} = ${statement.value}`;
}
