// The lines of a province-names file as the names editor writes them: one name's statement, the pair inside
// its braces, and the whole file. The file form has no escapes, so a double quote cannot be written at all.

/** One province's name for a namer, as `get_province_names` answers it. */
export interface ProvinceNameEntry {
	id: number;
	name: string;
	/** Null when the entry gives no capital. */
	capital: string | null;
}

/** The folder of the namers' files; a file's name is the namer's key plus ".txt". */
export const PROVINCE_NAMES_FOLDER = 'common/province_names/';

/** Where a namer's names would be when no file was found for it. */
export function provinceNamesPath(fileKey: string): string {
	return `${PROVINCE_NAMES_FOLDER}${fileKey}.txt`;
}

/** True for a capital that is written: null and the empty text are none. */
function hasCapital(capital: string | null): capital is string {
	return capital !== null && capital !== '';
}

/** The name and the capital as a block's content: `"Name" "Capital"`. */
export function namePair(name: string, capital: string): string {
	return `"${name}" "${capital}"`;
}

/** `12 = { "Name" "Capital" }` with a capital, `12 = "Name"` without. */
export function nameStatement(entry: ProvinceNameEntry): string {
	if (hasCapital(entry.capital)) return `${entry.id} = { ${namePair(entry.name, entry.capital)} }`;
	return `${entry.id} = "${entry.name}"`;
}

/** The whole file: the entries by id, one statement a line, with a final line feed when there is any. */
export function provinceNamesFileText(entries: readonly ProvinceNameEntry[]): string {
	const lines = [...entries].sort((a, b) => a.id - b.id).map(nameStatement);
	return lines.length === 0 ? '' : `${lines.join('\n')}\n`;
}

/** The refusal of a name or capital holding a double quote, which would end the quoted word early. */
export const QUOTE_MESSAGE = 'Names cannot hold a double quote (").';

/** The refusal for the typed texts, or null when they can be written. */
export function quoteRefusal(...texts: readonly string[]): string | null {
	return texts.some((text) => text.includes('"')) ? QUOTE_MESSAGE : null;
}
