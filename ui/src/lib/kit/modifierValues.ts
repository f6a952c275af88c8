// Modifier rows and how the modifier editor shows and stores their values: percentages are kept as
// fractions ("0.15") and shown as percent ("15").

export interface ModifierRow {
	key: string;
	value: string;
}

export interface KnownModifier {
	key: string;
	label: string;
	/** "boolean", "percent", "flat", or anything else for a plain text value. */
	kind: string;
}

/** A modifier's label: its key with spaces for "_" and its first letter upper-cased. */
export function modifierLabel(key: string): string {
	const spaced = key.replaceAll('_', ' ');
	return spaced.charAt(0).toUpperCase() + spaced.slice(1);
}

const isText = (value: unknown): value is string => typeof value === 'string';

/** The known modifiers of `get_known_modifiers` as the modifier editor takes them; rows of another shape are left out. */
export function knownModifiers(answer: unknown): KnownModifier[] {
	if (!Array.isArray(answer)) return [];
	return answer.flatMap((row) => (isText(row?.key) && isText(row?.kind) ? [{ key: row.key, label: modifierLabel(row.key), kind: row.kind }] : []));
}

const roundTo = (value: number, decimals: number) => Math.round(value * 10 ** decimals) / 10 ** decimals;

/** A stored fraction as percent, one decimal; a value that is not a number is shown unchanged. */
export function percentShown(value: string): string {
	const number = Number(value);
	return value.trim() === '' || !Number.isFinite(number) ? value : String(roundTo(number * 100, 1));
}

/** A percent entry as the stored fraction, three decimals; "0" for an entry that is not a number. */
export function percentStored(entry: string): string {
	const number = Number(entry);
	return entry.trim() === '' || !Number.isFinite(number) ? '0' : String(roundTo(number / 100, 3));
}

/** A new row's value. */
export function initialModifierValue(known: KnownModifier | undefined): string {
	return known?.kind === 'boolean' ? 'yes' : '0';
}

/** The text of a block of modifier rows: "key = value" joined by single spaces. */
export function modifierBlockText(rows: readonly ModifierRow[]): string {
	return rows.map((row) => `${row.key} = ${row.value}`).join(' ');
}

/** The `key = value` pairs of a rows text, in order (those inside a nested block too); bare words are passed over. */
export function modifierRowsOfText(text: string): ModifierRow[] {
	return [...text.matchAll(/([^\s={}]+)\s*=\s*([^\s={}]+)/g)].map((match) => ({ key: match[1], value: match[2] }));
}
