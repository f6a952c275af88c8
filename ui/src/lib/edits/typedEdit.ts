// The pending-change records as the UI builds and sends them: the 18 edit kinds, each a JSON object tagged
// by `kind`, with the core's field names and types. Optional fields are exactly those the core's reader
// lets be absent (`quoted`, `removeStatement.value`, `setDefine.namespace`, `setDefine.valueType`).

/** Key path of a block in a script file, top level first; [] is the top level. "key#N" picks the N-th block of that key. */
export type BlockPath = string[];

const ASCII_UPPER = /[A-Z]/;

/** A-Z folded, as block paths compare keys. */
export function asciiLower(text: string): string {
	// Most keys are lower case already: the test is ten times as fast as a replace that finds nothing.
	return ASCII_UPPER.test(text) ? text.replace(/[A-Z]/g, (letter) => letter.toLowerCase()) : text;
}

/** The same block path, part by part. */
export function samePath(a: readonly string[], b: readonly string[]): boolean {
	return a.length === b.length && a.every((part, i) => part === b[i]);
}

/** Red, green, blue, each 0..255. */
export type Rgb = [number, number, number];

export function sameRgb(a: Readonly<Rgb>, b: Readonly<Rgb>): boolean {
	return a[0] === b[0] && a[1] === b[1] && a[2] === b[2];
}

/** One row of map/adjacencies.csv; `origin` is its index in the file as last read, none for a new row. */
export interface RowInput {
	origin?: number | null;
	from: number;
	to: number;
	kind: string;
	through: number;
	startX: number;
	startY: number;
	stopX: number;
	stopY: number;
	comment: string;
}

/** Every listed pixel (y * width + x) takes the colour. */
export interface PaintOp {
	op: 'paint';
	pixels: number[];
	color: Rgb;
}

/** The pixels of colour `from` go to the neighbouring colours in `into`. */
export interface DissolveOp {
	op: 'dissolve';
	from: Rgb;
	into: Rgb[];
}

export type BmpOp = PaintOp | DissolveOp;

export interface SetScalar {
	kind: 'setScalar';
	file: string;
	/** The enclosing block's path, then the scalar's key. */
	path: BlockPath;
	value: string;
	quoted?: boolean;
}

export interface SetBlock {
	kind: 'setBlock';
	file: string;
	path: BlockPath;
	/** The new text between the braces. */
	value: string;
}

export interface RemoveStatement {
	kind: 'removeStatement';
	file: string;
	blockPath: BlockPath;
	key: string;
	/** Absent or null: the statement whatever its value. */
	value?: string | null;
}

export interface InsertStatement {
	kind: 'insertStatement';
	file: string;
	blockPath: BlockPath;
	statement: string;
}

export interface InsertDatedBlock {
	kind: 'insertDatedBlock';
	file: string;
	date: string;
	statement: string;
}

/** A define's type as `get_defines` reads it. */
export type DefineValueType = 'string' | 'bool' | 'number';

/** The namespace of a "setDefine" that names none. */
export const DEFAULT_DEFINE_NAMESPACE = 'NGame';

export interface SetDefine {
	kind: 'setDefine';
	key: string;
	value: string;
	/** Absent or null: "NGame". */
	namespace?: string | null;
	/** The define's type as read; a "string" define stays quoted. Absent or null: the value's shape decides. */
	valueType?: DefineValueType | null;
}

/** The defines that bound the playable range. */
export type RangeBound = 'START_DATE' | 'END_DATE';

/** The edit that sets one bound of the playable range; without namespace the applier writes it to NGame. */
export function rangeBoundEdit(bound: RangeBound, date: string): SetDefine {
	return { kind: 'setDefine', key: bound, value: date };
}

/** A setDefine of START_DATE or END_DATE in NGame, where the game reads the playable range. */
export function isRangeBoundEdit(edit: TypedEdit): edit is SetDefine & { key: RangeBound } {
	return (
		edit.kind === 'setDefine' &&
		(edit.key === 'START_DATE' || edit.key === 'END_DATE') &&
		(edit.namespace == null || edit.namespace === DEFAULT_DEFINE_NAMESPACE)
	);
}

export interface AddId {
	kind: 'addId';
	file: string;
	listPath: BlockPath;
	id: string;
}

export interface RemoveId {
	kind: 'removeId';
	file: string;
	listPath: BlockPath;
	id: string;
}

export interface ListMove {
	kind: 'listMove';
	fromFile: string;
	fromPath: BlockPath;
	toFile: string;
	toPath: BlockPath;
	id: string;
}

export interface AppendText {
	kind: 'appendText';
	file: string;
	text: string;
}

export interface CreateFile {
	kind: 'createFile';
	file: string;
	text: string;
}

export interface CsvRewrite {
	kind: 'csvRewrite';
	file: string;
	rows: RowInput[];
}

export interface DeleteFile {
	kind: 'deleteFile';
	file: string;
}

export interface LocOverride {
	kind: 'locOverride';
	key: string;
	value: string;
}

export interface LocRemove {
	kind: 'locRemove';
	key: string;
}

export interface BinaryAsset {
	kind: 'binaryAsset';
	file: string;
	/** Byte values 0..255. */
	bytes: number[];
}

export interface ProvinceBmp {
	kind: 'provinceBmp';
	file: string;
	ops: BmpOp[];
}

export interface RenameRuler {
	kind: 'renameRuler';
	tag: string;
	name: string;
}

export type TypedEdit =
	| SetScalar
	| SetBlock
	| RemoveStatement
	| InsertStatement
	| InsertDatedBlock
	| SetDefine
	| AddId
	| RemoveId
	| ListMove
	| AppendText
	| CreateFile
	| CsvRewrite
	| DeleteFile
	| LocOverride
	| LocRemove
	| BinaryAsset
	| ProvinceBmp
	| RenameRuler;

export type EditKind = TypedEdit['kind'];

/** The text before a statement's first "=", trimmed; empty without "=". */
export function statementKey(statement: string): string {
	const at = statement.indexOf('=');
	return at < 0 ? '' : statement.slice(0, at).trim();
}

/** The text after a statement's first "=", trimmed; empty without "=". */
export function statementValue(statement: string): string {
	const at = statement.indexOf('=');
	return at < 0 ? '' : statement.slice(at + 1).trim();
}

/** The text between a statement's first "{" and its last "}", trimmed; undefined without such a pair. */
export function statementBody(statement: string): string | undefined {
	const open = statement.indexOf('{');
	const close = statement.lastIndexOf('}');
	return open < 0 || close < open ? undefined : statement.slice(open + 1, close).trim();
}
