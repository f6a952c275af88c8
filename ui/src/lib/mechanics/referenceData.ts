// What the mechanics window reads once per opening besides the objects: the family descriptors and what the
// object editor offers (modifier keys, trigger and effect keywords, countries, the picker lists of five
// registries). All are asked at once; the first failure is the window's error, the rest still arrive.
import type { Invoke } from '$lib/host';
import { knownModifiers, type KnownModifier } from '$lib/kit/modifierValues';
import type { OptionItem } from '$lib/kit/optionItems';
import { countryChoice, type CountryListEntry } from '$lib/script/countryChoices';
import type { CountryChoice, KnownKeyword } from '$lib/script/scriptBlock';
import type { MechanicFamily } from './types';

/** The picker name of each registry whose items the editor's pickers offer. */
export const PICKER_REGISTRIES: [picker: string, registry: string][] = [
	['building', 'buildings'],
	['trade_good', 'trade_goods'],
	['subject_type', 'subject_types'],
	['wargoal_type', 'wargoal_types'],
	['peace_treaty', 'peace_treaties']
];

export interface MechanicReference {
	families: MechanicFamily[];
	known: KnownModifier[];
	triggers: KnownKeyword[];
	effects: KnownKeyword[];
	countries: CountryChoice[];
	/** {key, label} lists by picker name. */
	pickerItems: Record<string, OptionItem[]>;
}

export const NO_REFERENCE: MechanicReference = { families: [], known: [], triggers: [], effects: [], countries: [], pickerItems: {} };

/** Every list that could be read, and the text of the first failure in the order asked (null when none failed). Never rejects. */
export async function readMechanicReference(
	invoke: Invoke,
	installPath: string,
	modPath: string | null
): Promise<{ reference: MechanicReference; error: string | null }> {
	const failures: string[] = [];
	const read = async <T, R>(slot: number, ask: () => Promise<T>, make: (answer: T) => R, empty: R): Promise<R> => {
		try {
			return make(await ask());
		} catch (failure) {
			failures[slot] = String(failure);
			return empty;
		}
	};
	const same = <T>(answer: T) => answer;
	const [families, known, triggers, effects, countries, ...registries] = await Promise.all([
		read(0, () => invoke<MechanicFamily[]>('get_mechanic_families'), same, []),
		read(1, () => invoke<unknown>('get_known_modifiers'), knownModifiers, []),
		read(2, () => invoke<KnownKeyword[]>('get_known_triggers'), same, []),
		read(3, () => invoke<KnownKeyword[]>('get_known_effects'), same, []),
		read(4, () => invoke<CountryListEntry[]>('list_countries', { installPath, modPath }), (rows) => rows.map(countryChoice), []),
		...PICKER_REGISTRIES.map(([, name], i) =>
			read(
				5 + i,
				() => invoke<{ key: string; name: string }[]>('get_registry', { name, installPath, modPath }),
				(rows) => rows.map((row): OptionItem => ({ key: row.key, label: row.name })),
				[]
			)
		)
	]);
	const pickerItems = Object.fromEntries(PICKER_REGISTRIES.map(([picker], i) => [picker, registries[i]]));
	return { reference: { families, known, triggers, effects, countries, pickerItems }, error: failures.find((text) => text !== undefined) ?? null };
}
