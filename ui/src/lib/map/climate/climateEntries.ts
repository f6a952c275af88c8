// The rows of the climate panel: its sections, each row's slot, key and label, and the strip's name of an entry.
import type { ClimateSlot } from './climateModel';

/** The selected panel entry: a slot and a list key, null for the slot's eraser. */
export interface ClimateEntry {
	slot: ClimateSlot;
	key: string | null;
}

export interface ClimateRow {
	slot: ClimateSlot;
	/** Null for the slot's eraser. */
	key: string | null;
	label: string;
}

export const CLIMATE_SECTIONS: readonly { title: string; rows: readonly ClimateRow[] }[] = [
	{
		title: 'Climate zones',
		rows: [
			{ slot: 'zone', key: 'tropical', label: 'Tropical' },
			{ slot: 'zone', key: 'arid', label: 'Arid' },
			{ slot: 'zone', key: 'arctic', label: 'Arctic' },
			{ slot: 'zone', key: null, label: 'Temperate (erase zone)' }
		]
	},
	{ title: 'Impassable', rows: [{ slot: 'zone', key: 'impassable', label: 'Impassable (wasteland)' }] },
	{
		title: 'Winter severity',
		rows: [
			{ slot: 'winter', key: 'mild_winter', label: 'Mild winter' },
			{ slot: 'winter', key: 'normal_winter', label: 'Normal winter' },
			{ slot: 'winter', key: 'severe_winter', label: 'Severe winter' },
			{ slot: 'winter', key: null, label: 'No winter (erase)' }
		]
	}
];

/** What the tool strip names the entry after "Painting". */
export function climateEntryName(entry: ClimateEntry): string {
	return entry.key ?? (entry.slot === 'zone' ? 'Temperate' : 'No winter');
}
