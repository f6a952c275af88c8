// The undo steps of the Military & Unrest tab's mercenaries, one per user action: a company's name, values,
// sprites and modifier, and creating and deleting one; the key a typed name gives and why it is refused.
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import { asciiLower } from '$lib/edits/typedEdit';
import type { ModifierRow } from '$lib/kit/modifierValues';
import { keyOf } from '$lib/kit/scriptWord';
import { WORD_MESSAGE } from '$lib/kit/typedScript';
import { isValidObjectKey, keyFromName } from '$lib/script/objectKeys';
import { currentBlockRows, currentBlockText, currentLine, type PendingEdits } from '../currentValues';
import { locOverrideEdits, WINDOW_KEY_RULE } from '../mechanicCreate';
import { blockLineStep, rowsLineStep, typedLineStep, type EditStep, type Line } from '../objectEdits';
import { textIntoFile } from '../projectFileTarget';
import type { KeyValueRow, ObjectScaffold } from '../types';
import type { MercenaryCompany, MercenaryScalarField } from './types';

/** The key a typed name gives: merc_ in front unless it begins so, merc_company for a name of symbols only. */
export function mercenaryKeyFromName(name: string): string {
	return keyFromName(name.trim(), { prefix: 'merc_', fallback: 'merc_company' });
}

/**
 * The key of a new company, or why none is made: the key rule, a company of this province with the key, a
 * block of the project file with it (`fileKeys` lower-cased, as block paths fold case).
 */
export function newCompanyKey(name: string, listed: readonly MercenaryCompany[], fileKeys: ReadonlySet<string>): { key: string } | { error: string } {
	const key = mercenaryKeyFromName(name);
	if (!isValidObjectKey(key)) return { error: WINDOW_KEY_RULE };
	if (listed.some((company) => company.key === key)) return { error: `A company named "${key}" already exists here.` };
	if (fileKeys.has(asciiLower(key))) return { error: `A company named "${key}" already exists.` };
	return { key };
}

function lineOf(company: MercenaryCompany, key: string, present: boolean, label: string, coalesceKey: string): Line {
	return { file: company.file, parent: [company.key], key, present, label, coalesceKey };
}

export function renameCompanyStep(company: MercenaryCompany, text: string): EditComposite {
	return { label: `Rename ${company.key}`, coalesceKey: `mcname:${company.nameKey}`, edits: [{ kind: 'locOverride', key: company.nameKey, value: text }] };
}

export function companyScalarStep(queue: EditQueue, company: MercenaryCompany, field: MercenaryScalarField, text: string): EditStep {
	const line = lineOf(company, field.key, field.present, `Edit ${field.key} of ${company.key}`, `mcsc:${company.file}:${company.key}:${field.key}`);
	return typedLineStep(queue, line, field.kind, text);
}

/** The sprites typed: the words, each a script word, joined by one space. */
export function companySpritesStep(queue: EditQueue, company: MercenaryCompany, text: string): EditStep {
	const words = text.split(/\s+/).filter((word) => word !== '');
	if (words.some((word) => keyOf(word) === null)) return WORD_MESSAGE;
	const line = lineOf(company, 'sprites', company.spritesPresent, `Edit sprites of ${company.key}`, `mcsprites:${company.file}:${company.key}`);
	return blockLineStep(queue, line, words.join(' '));
}

export function companyModifierStep(queue: EditQueue, company: MercenaryCompany, rows: readonly ModifierRow[]): EditStep {
	const name = company.modifier.name;
	const line = lineOf(company, name, company.modifier.present, `Edit ${name} of ${company.key}`, `mcmod:${company.file}:${company.key}:${name}`);
	return rowsLineStep(queue, line, rows);
}

export function currentCompanyName(pending: PendingEdits, company: MercenaryCompany): string {
	return pending.locOverride(company.nameKey) ?? company.nameLoc ?? '';
}

export function currentCompanyScalar(pending: PendingEdits, company: MercenaryCompany, field: MercenaryScalarField): string {
	return currentLine(pending, company.file, [company.key], field.key, field.value, false);
}

export function currentCompanySprites(pending: PendingEdits, company: MercenaryCompany): string {
	return currentBlockText(pending, company.file, [company.key], 'sprites')?.trim() ?? company.sprites;
}

/** The modifier rows shown and seeding the row editor. */
export function currentCompanyModifier(pending: PendingEdits, company: MercenaryCompany): KeyValueRow[] {
	return currentBlockRows(pending, company.file, [company.key], company.modifier.name, company.modifier.rows);
}

/** One step: the scaffold's company into the project file (added to it when it exists), then its name. */
export function createCompanyStep(scaffold: ObjectScaffold, projectFile: string, projectExists: boolean): EditComposite {
	return {
		label: `Create company ${scaffold.key}`,
		edits: [textIntoFile(projectFile, scaffold.text, projectExists), ...locOverrideEdits(scaffold.locEntries)]
	};
}

export function deleteCompanyStep(company: MercenaryCompany): EditComposite {
	return { label: `Delete company ${company.key}`, edits: [{ kind: 'removeStatement', file: company.file, blockPath: [], key: company.key }] };
}
