// The trade goods of the trade-goods map mode: the goods as loaded and as created before a save, what their
// panel rows show with the pending edits, the province counts per good, and the steps the goods editor queues.
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import { samePath, statementBody, statementKey, statementValue, type Rgb, type TypedEdit } from '$lib/edits/typedEdit';
import { channelValue } from '$lib/kit/colorValue';
import { modifierBlockText, modifierLabel, modifierRowsOfText, type ModifierRow } from '$lib/kit/modifierValues';
import { baseKey, NO_VALUE, type ModeData } from '../modes/modeData';
import type { ProvinceStates } from '../modes/provinceStates';

/** The key that stands for provinces without a trade good (uncolonized). */
export const NO_GOOD = 'unknown';
export const GOODS_PROJECT_FILE = 'common/tradegoods/zz_rktoolkit_tradegoods.txt';
export const PRICES_PROJECT_FILE = 'common/prices/zz_rktoolkit_prices.txt';
/** The colour of a good without one. */
export const GOOD_GREY: Rgb = [128, 128, 128];

export interface GoodModifierRow {
	key: string;
	value: string;
	/** "percent", "flat", "boolean" or "unknown". */
	kind: string;
}

export interface TradeGood {
	key: string;
	index: number;
	localizedName: string;
	colorRaw: string[];
	colorIsFloat: boolean;
	rgb: Rgb | null;
	basePrice: string | null;
	priceFile: string | null;
	modifierRows: GoodModifierRow[];
	provinceRows: GoodModifierRow[];
	chance: { base_factor: string | null; has_conditional_modifiers: boolean; conditional_count: number };
	isLatent: boolean;
	isValuable: boolean;
	rawExtra: { key: string; kind: string; value: string }[];
	sourceFile: string;
}

/** The answer of `prepare_trade_good_scaffold`. */
export interface TradeGoodScaffold {
	key: string;
	index: number;
	rgb: Rgb;
	colorFloats: string[];
	edits: TypedEdit[];
}

/** A good created and not yet saved: its record and the step that creates it. */
export interface PendingGood {
	good: TradeGood;
	step: EditComposite;
}

const isText = (value: unknown): value is string => typeof value === 'string';
const isRgb = (value: unknown): value is Rgb =>
	Array.isArray(value) && value.length === 3 && value.every((c) => Number.isInteger(c) && c >= 0 && c <= 255);

function modifierRows(value: unknown): GoodModifierRow[] {
	if (!Array.isArray(value)) return [];
	return value.filter((row): row is GoodModifierRow => isText(row?.key) && isText(row?.value) && isText(row?.kind));
}

/** The goods of a `get_trade_goods` answer (the side load's empty value, or anything else, gives none). */
export function readTradeGoods(answer: unknown): TradeGood[] {
	const goods = (answer as { goods?: unknown } | null)?.goods;
	if (!Array.isArray(goods)) return [];
	return goods.flatMap((raw): TradeGood[] => {
		if (!isText(raw?.key) || !isText(raw?.sourceFile) || !Number.isInteger(raw?.index)) return [];
		const chance = raw.chance ?? {};
		return [
			{
				key: raw.key,
				index: raw.index,
				localizedName: isText(raw.localizedName) ? raw.localizedName : raw.key,
				colorRaw: Array.isArray(raw.colorRaw) ? raw.colorRaw.filter(isText) : [],
				colorIsFloat: raw.colorIsFloat === true,
				rgb: isRgb(raw.rgb) ? [raw.rgb[0], raw.rgb[1], raw.rgb[2]] : null,
				basePrice: isText(raw.basePrice) ? raw.basePrice : null,
				priceFile: isText(raw.priceFile) ? raw.priceFile : null,
				modifierRows: modifierRows(raw.modifierRows),
				provinceRows: modifierRows(raw.provinceRows),
				chance: {
					base_factor: isText(chance.base_factor) ? chance.base_factor : null,
					has_conditional_modifiers: chance.has_conditional_modifiers === true,
					conditional_count: Number.isInteger(chance.conditional_count) ? chance.conditional_count : 0
				},
				isLatent: raw.isLatent === true,
				isValuable: raw.isValuable === true,
				rawExtra: Array.isArray(raw.rawExtra)
					? raw.rawExtra.filter((entry: { key?: unknown; kind?: unknown; value?: unknown }) => isText(entry?.key) && isText(entry?.kind) && isText(entry?.value))
					: [],
				sourceFile: raw.sourceFile
			}
		];
	});
}

/** The record of a good just created with `name`, from the scaffold's answer. */
export function pendingGoodRecord(scaffold: TradeGoodScaffold, name: string): TradeGood {
	return {
		key: scaffold.key,
		index: scaffold.index,
		localizedName: name,
		colorRaw: [...scaffold.colorFloats],
		colorIsFloat: true,
		rgb: [...scaffold.rgb],
		basePrice: '1',
		priceFile: PRICES_PROJECT_FILE,
		modifierRows: [],
		provinceRows: [],
		chance: { base_factor: '0', has_conditional_modifiers: false, conditional_count: 0 },
		isLatent: false,
		isValuable: false,
		rawExtra: [],
		sourceFile: GOODS_PROJECT_FILE
	};
}

/** The step that creates the good: the scaffold's edits as one change. */
export function createGoodStep(name: string, scaffold: TradeGoodScaffold): EditComposite {
	return { label: `Create trade good ${name}`, edits: scaffold.edits };
}

/** The created goods whose step is still pending, in creation order. */
export function pendingGoods(created: readonly PendingGood[], composites: readonly EditComposite[]): PendingGood[] {
	const steps = new Set(composites);
	return created.filter((entry) => steps.has(entry.step));
}

/** What a new good's request sends of the goods created before it: their colours and keys. */
export function pendingArgument(pending: readonly PendingGood[]): { color: Rgb; key: string }[] {
	return pending.map(({ good }) => ({ color: good.rgb ?? GOOD_GREY, key: good.key }));
}

// ---- what a row shows

const signed = (number: number, text: string) => (number > 0 ? `+${text}` : text);

/** A modifier's value as a row shows it, by its kind. */
export function modifierValueText(row: GoodModifierRow): string {
	if (row.kind === 'boolean') return row.value === 'yes' ? 'Yes' : 'No';
	const number = row.value.trim() === '' ? NaN : Number(row.value);
	if (!Number.isFinite(number)) return row.value;
	if (row.kind === 'percent') {
		const percent = Math.round(number * 1000) / 10;
		return `${signed(percent, String(percent))}%`;
	}
	return signed(number, String(number));
}

/** One line of a row's modifiers: the first three as value and label, then how many more there are. */
export function modifierLine(rows: readonly GoodModifierRow[]): string {
	const shown = rows
		.slice(0, 3)
		.map((row) => `${modifierValueText(row)} ${modifierLabel(row.key)}`)
		.join(', ');
	return rows.length > 3 ? `${shown} +${rows.length - 3} more` : shown;
}

/** The name a good shows: its pending name, else its own. */
export function shownName(queue: EditQueue, good: TradeGood): string {
	return queue.pendingLocOverride(good.key) ?? good.localizedName;
}

/** The price text appended for a good that has no price. */
export function priceText(key: string, value: string): string {
	return `\n${key} = {\n\tbase_price = ${value}\n}\n`;
}

const APPENDED_PRICE = /^\n(\S+) = \{\n\tbase_price = (.*)\n\}\n$/;

/** The value of a price appended for `key` by the edit, if it is one. */
function appendedPrice(edit: TypedEdit, key: string): string | undefined {
	if (edit.kind !== 'appendText' || edit.file !== PRICES_PROJECT_FILE) return undefined;
	const match = APPENDED_PRICE.exec(edit.text);
	return match && match[1] === key ? match[2] : undefined;
}

/** The file a good's price is set in. */
export function priceFileOf(good: TradeGood): string {
	return good.priceFile ?? PRICES_PROJECT_FILE;
}

/** The price a good shows: a pending one, else its own; null for none. */
export function shownPrice(queue: EditQueue, good: TradeGood): string | null {
	const path = [good.key, 'base_price'];
	const file = priceFileOf(good);
	const edit = queue.findLast((e) => (e.kind === 'setScalar' && e.file === file && samePath(e.path, path)) || appendedPrice(e, good.key) !== undefined);
	if (edit?.kind === 'setScalar') return edit.value;
	return (edit && appendedPrice(edit, good.key)) ?? good.basePrice;
}

/** Whether the good is latent after the pending edits. */
export function shownLatent(queue: EditQueue, good: TradeGood): boolean {
	const edit = queue.findLast(
		(e) =>
			(e.kind === 'insertStatement' && e.file === good.sourceFile && samePath(e.blockPath, [good.key]) && statementKey(e.statement) === 'is_latent') ||
			(e.kind === 'removeStatement' && e.file === good.sourceFile && samePath(e.blockPath, [good.key]) && e.key === 'is_latent')
	);
	if (edit?.kind === 'insertStatement') return statementValue(edit.statement) === 'yes';
	return edit ? false : good.isLatent;
}

/** The rows of a pending modifier block's text, with the kinds the known modifiers give them. */
function rowsOfBlockText(text: string, kinds: ReadonlyMap<string, string>): GoodModifierRow[] {
	return modifierRowsOfText(text).map((row) => ({ ...row, kind: kinds.get(row.key) ?? 'unknown' }));
}

export type ModifierBlock = 'modifier' | 'province';

/** The body of a block the edit writes at `[key, block]`: a set block's value, or the body of an inserted one. */
function writtenBody(edit: TypedEdit, file: string, key: string, block: string): string | undefined {
	if (edit.kind === 'setBlock' && edit.file === file && samePath(edit.path, [key, block])) return edit.value;
	if (edit.kind === 'insertStatement' && edit.file === file && samePath(edit.blockPath, [key]) && statementKey(edit.statement) === block) {
		return statementBody(edit.statement);
	}
	return undefined;
}

/** A good's country or province modifier rows after the pending edits. */
export function shownModifierRows(queue: EditQueue, good: TradeGood, block: ModifierBlock, kinds: ReadonlyMap<string, string>): GoodModifierRow[] {
	const edit = queue.findLast((e) => writtenBody(e, good.sourceFile, good.key, block) !== undefined);
	const body = edit && writtenBody(edit, good.sourceFile, good.key, block);
	if (body === undefined) return block === 'modifier' ? good.modifierRows : good.provinceRows;
	return rowsOfBlockText(body, kinds);
}

/** A colour block's text: each channel over 255 with two decimals. */
export function colorBlockText([r, g, b]: Rgb): string {
	return [r, g, b].map((c) => (channelValue(c) / 255).toFixed(2)).join(' ');
}

/** A colour block's text read back: three numbers, taken as 0..1 fractions. */
function colorOfText(text: string): Rgb | null {
	const parts = text.trim().split(/\s+/).slice(0, 3).map(Number);
	if (parts.length < 3 || !parts.every(Number.isFinite)) return null;
	return [channelValue(parts[0] * 255), channelValue(parts[1] * 255), channelValue(parts[2] * 255)];
}

/** The colour a good shows: a pending colour, else its own, else grey. */
export function shownColor(queue: EditQueue, good: TradeGood): Rgb {
	const edit = queue.findLast((e) => writtenBody(e, good.sourceFile, good.key, 'color') !== undefined);
	const body = edit && writtenBody(edit, good.sourceFile, good.key, 'color');
	return (body !== undefined ? colorOfText(body) : null) ?? good.rgb ?? GOOD_GREY;
}

/** The factor a good's chance shows: a pending one, else its base factor; null for none. */
export function shownFactor(queue: EditQueue, good: TradeGood): string | null {
	return queue.pendingScalar(good.sourceFile, [good.key, 'chance', 'factor']) ?? good.chance.base_factor;
}

// ---- counts

/**
 * Provinces per good: each province's pending good (`states`) if it has one, else its group's key, counted by
 * base key, so the predicted groups of uncolonized land all count as "unknown".
 */
export function goodCounts(data: ModeData, states: ProvinceStates): Map<string, number> {
	const counts = new Map<string, number>();
	const add = (key: string | null, by: number) => {
		if (key === null) return;
		const base = baseKey(key);
		counts.set(base, (counts.get(base) ?? 0) + by);
	};
	const groupKey = (id: number) => {
		const value = data.values[id];
		return value === NO_VALUE ? null : (data.groups[value]?.key ?? null);
	};
	const perGroup = new Array<number>(data.groups.length).fill(0);
	for (const value of data.values) if (value !== NO_VALUE && value < perGroup.length) perGroup[value]++;
	perGroup.forEach((count, group) => count > 0 && add(data.groups[group].key, count));
	for (const [id, state] of states) {
		if (id >= data.values.length || state.family !== 'key') continue;
		add(groupKey(id), -1);
		add(state.key, 1);
	}
	return counts;
}

// ---- the editor's steps

/**
 * The edit a control writes: where the last pending change is this control's (same coalescing key), the same
 * kind of edit as that one, since the change it replaces is what made the block or statement exist; else a set
 * where the file has the entry, an insertion where it has not.
 */
function followLast(queue: EditQueue, coalesceKey: string, present: boolean): boolean {
	const last = queue.composites.at(-1);
	if (last?.coalesceKey !== coalesceKey) return present;
	const edit = last.edits[0];
	return edit?.kind === 'setScalar' || edit?.kind === 'setBlock';
}

export function renameStep(good: TradeGood, value: string): EditComposite {
	return { label: `Rename ${good.key}`, edits: [{ kind: 'locOverride', key: good.key, value }], coalesceKey: `tgname:${good.key}` };
}

/** Which entries the good's block holds in its file as the pending edits leave it. */
export interface GoodEntries {
	color: boolean;
	modifier: boolean;
	province: boolean;
	chance: boolean;
	/** The chance block's "factor". */
	factor: boolean;
}

/** What the good's record tells of its entries, where the file could not be read. */
export function recordEntries(good: TradeGood): GoodEntries {
	const factor = good.chance.base_factor !== null;
	return {
		color: good.colorRaw.length > 0,
		modifier: good.modifierRows.length > 0,
		province: good.provinceRows.length > 0,
		chance: factor || good.chance.conditional_count > 0,
		factor
	};
}

export function colorStep(queue: EditQueue, good: TradeGood, rgb: Rgb, entries: GoodEntries): EditComposite {
	const coalesceKey = `tgcolor:${good.key}`;
	const value = colorBlockText(rgb);
	const edit: TypedEdit = followLast(queue, coalesceKey, entries.color)
		? { kind: 'setBlock', file: good.sourceFile, path: [good.key, 'color'], value }
		: { kind: 'insertStatement', file: good.sourceFile, blockPath: [good.key], statement: `color = { ${value} }` };
	return { label: `Set color of ${good.key}`, edits: [edit], coalesceKey };
}

/** A price step; null for a price of white space only. */
export function priceStep(queue: EditQueue, good: TradeGood, entry: string): EditComposite | null {
	const value = entry.trim();
	if (value === '') return null;
	const coalesceKey = `tgprice:${good.key}`;
	const file = priceFileOf(good);
	// A good without a price gets one appended to the project's price file; later changes set it there.
	const last = queue.composites.at(-1);
	const earlier = last?.coalesceKey === coalesceKey ? queue.composites.slice(0, -1) : queue.composites;
	const appended = earlier.some((composite) => composite.edits.some((e) => appendedPrice(e, good.key) !== undefined));
	const edit: TypedEdit =
		good.basePrice !== null || appended
			? { kind: 'setScalar', file, path: [good.key, 'base_price'], value, quoted: false }
			: { kind: 'appendText', file: PRICES_PROJECT_FILE, text: priceText(good.key, value) };
	return { label: `Set base price of ${good.key}`, edits: [edit], coalesceKey };
}

export function modifiersStep(queue: EditQueue, good: TradeGood, block: ModifierBlock, rows: readonly ModifierRow[], entries: GoodEntries): EditComposite {
	const coalesceKey = `tgmod:${good.key}:${block}`;
	const value = modifierBlockText(rows);
	const edit: TypedEdit = followLast(queue, coalesceKey, entries[block])
		? { kind: 'setBlock', file: good.sourceFile, path: [good.key, block], value }
		: { kind: 'insertStatement', file: good.sourceFile, blockPath: [good.key], statement: `${block} = { ${value} }` };
	return { label: `Edit ${block === 'modifier' ? 'country' : 'province'} modifiers of ${good.key}`, edits: [edit], coalesceKey };
}

/** A colonization chance step; null for an empty entry. */
export function factorStep(queue: EditQueue, good: TradeGood, entry: string, entries: GoodEntries): EditComposite | null {
	const value = entry.trim();
	if (value === '') return null;
	const coalesceKey = `tgfactor:${good.key}`;
	const last = queue.composites.at(-1);
	const lastEdit = last?.coalesceKey === coalesceKey ? last.edits[0] : undefined;
	// The kind follows the change it replaces: an inserted chance block, an inserted factor, or a set factor.
	const insertsChance = lastEdit ? lastEdit.kind === 'insertStatement' && lastEdit.blockPath.length === 1 : !entries.chance;
	const insertsFactor = lastEdit ? lastEdit.kind === 'insertStatement' && lastEdit.blockPath.length === 2 : entries.chance && !entries.factor;
	const file = good.sourceFile;
	const edit: TypedEdit = insertsChance
		? { kind: 'insertStatement', file, blockPath: [good.key], statement: `chance = { factor = ${value} }` }
		: insertsFactor
			? { kind: 'insertStatement', file, blockPath: [good.key, 'chance'], statement: `factor = ${value}` }
			: { kind: 'setScalar', file, path: [good.key, 'chance', 'factor'], value, quoted: false };
	return { label: `Set colonization chance of ${good.key}`, edits: [edit], coalesceKey };
}

export function latentStep(good: TradeGood, on: boolean): EditComposite {
	const edit: TypedEdit = on
		? { kind: 'insertStatement', file: good.sourceFile, blockPath: [good.key], statement: 'is_latent = yes' }
		: { kind: 'removeStatement', file: good.sourceFile, blockPath: [good.key], key: 'is_latent' };
	return { label: `${on ? 'Mark' : 'Unmark'} ${good.key} latent`, edits: [edit], coalesceKey: `tglatent:${good.key}` };
}

/** The entries of a good from the keys of its block and of its chance block (null where a read failed). */
export function goodEntries(good: TradeGood, keys: ReadonlySet<string> | null, chanceKeys: ReadonlySet<string> | null): GoodEntries {
	const fallback = recordEntries(good);
	if (keys === null) return fallback;
	const chance = keys.has('chance');
	return {
		color: keys.has('color'),
		modifier: keys.has('modifier'),
		province: keys.has('province'),
		chance,
		factor: chance && (chanceKeys === null ? fallback.factor : chanceKeys.has('factor'))
	};
}

/** The pending edits of one file: what a block load of that file needs (a new icon strip is megabytes). */
export function editsOfFile(edits: readonly TypedEdit[], file: string): TypedEdit[] {
	return edits.filter((edit) => 'file' in edit && edit.file === file);
}

// ---- colonization chances

/** The starting shares in percent: each factor over their sum, or equal shares when the sum is not above 0. */
export function startingShares(factors: readonly (string | null)[]): number[] {
	const numbers = factors.map((text) => {
		const number = text === null || text.trim() === '' ? NaN : Number(text);
		return Number.isFinite(number) ? number : 0;
	});
	const sum = numbers.reduce((total, n) => total + n, 0);
	if (sum <= 0) return numbers.map(() => 100 / numbers.length);
	return numbers.map((n) => (n / sum) * 100);
}

export function rebalanceStep(edits: TypedEdit[]): EditComposite {
	return { label: 'Rebalance colonization chances', edits, coalesceKey: 'tradegood:rebalance' };
}

/** The "N conditional weight(s)" note text of a count. */
export function conditionalText(count: number): string {
	return `${count} conditional weight${count === 1 ? '' : 's'}`;
}
