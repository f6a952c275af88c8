// The checks of the names editor's add form: the id read from what was typed, then the messages that keep the
// form open, in the order the user meets them.
import { quoteRefusal, type ProvinceNameEntry } from './provinceNameText';

/** The largest id the province-names reader takes. */
const MAX_PROVINCE_ID = 4294967295;

/** The id at the start of the trimmed text: an optional sign and decimal digits; null without digits. */
export function leadingId(text: string): number | null {
	const match = /^[+-]?\d+/.exec(text.trim());
	return match === null ? null : Number.parseInt(match[0], 10);
}

/** A name the form may add, or the message that refuses it. */
export type NewNameCheck = { id: number; name: string; capital: string } | { message: string };

/** The form's fields as typed; `entries` is the working list the new id must not be in. */
export function checkNewName(
	fields: { id: string; name: string; capital: string },
	entries: readonly ProvinceNameEntry[]
): NewNameCheck {
	const id = leadingId(fields.id);
	if (id === null || id <= 0 || id > MAX_PROVINCE_ID) return { message: 'Enter a valid province id.' };
	if (entries.some((entry) => entry.id === id)) return { message: `Province #${id} already has a name here.` };
	const name = fields.name.trim();
	if (name === '') return { message: 'Enter a name.' };
	const capital = fields.capital.trim();
	const refusal = quoteRefusal(name, capital);
	if (refusal !== null) return { message: refusal };
	return { id, name, capital };
}
