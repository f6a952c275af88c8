// The records the mechanics commands answer, as the core writes them: every field always present, a missing
// optional value null, a missing list []. Field names and order follow the core's JSON writers.

/** How the editor presents and checks a scalar's value. */
export type ScalarKind = 'num' | 'int' | 'bool' | 'enum' | 'str' | 'token';

/** "mod" when the file in effect lies in the project folder, else "base". */
export type FileOrigin = 'mod' | 'base';

/** Where an object of a family takes its icon from. */
export type IconKind = 'none' | 'sprite' | 'named';

/** One `key = value` pair; also a localisation entry (key, English text). */
export interface KeyValueRow {
	key: string;
	value: string;
}

/** One `key = value` line of an object the editor offers. */
export interface ScalarField {
	key: string;
	kind: ScalarKind;
	present: boolean;
	/** The scalar text, trimmed; "" when not present. */
	value: string;
	/** The allowed values of an "enum" field; [] for other kinds. */
	options: string[];
	/** The list of known values offered for the field; "" when typed freely. */
	picker: string;
}

/** A named child block of modifier lines. */
export interface ModifierBlock {
	name: string;
	present: boolean;
	/** Every child is a keyed scalar line; true for a missing block. */
	flat: boolean;
	/** The keyed scalar lines in file order, values as parsed. */
	rows: KeyValueRow[];
}

/** A trigger or effect block; its content is loaded on demand as a script tree. */
export interface ScriptBlock {
	name: string;
	registry: 'triggers' | 'effects';
	present: boolean;
}

/** A child block holding bare words. */
export interface ListField {
	name: string;
	present: boolean;
	picker: string;
	tokens: string[];
}

/** A child block inside a sub-group container (an age's objectives or abilities). */
export interface SubGroupEntry {
	key: string;
	name: string;
	modifierBlocks: ModifierBlock[];
	scriptBlocks: ScriptBlock[];
	rawExtra: string[];
	raw: string;
}

/** A container of child blocks of an object (only ages have them). */
export interface SubGroup {
	container: string;
	label: string;
	childIsTrigger: boolean;
	childModifiers: string[];
	childScripts: ScriptBlock[];
	entries: SubGroupEntry[];
	/** The body of a new child, from "{" to "}". */
	childScaffold: string;
}

/** One unclaimed child block of an ordered object (an idea of an idea group, a reform step). */
export interface OrderedChild {
	key: string;
	flat: boolean;
	rows: KeyValueRow[];
}

/** An event id an object names under one of its family's event-ref keys. */
export interface EventRefField {
	key: string;
	id: string;
}

/** How the generic editor lays out and edits the objects of one family. */
export interface MechanicFamily {
	id: string;
	label: string;
	dir: string;
	projectFile: string;
	hasColor: boolean;
	iconKind: IconKind;
	selfModifier: boolean;
	ordered: boolean;
	groupNested: boolean;
	/** The key of the block that decides when an object is available; "" when the family has none. */
	availTrigger: string;
	scriptBlocks: ScriptBlock[];
	scalars: ScalarField[];
	modifiers: string[];
	listFields: ListField[];
	iconGfx: boolean;
	descSuffix: boolean;
	allowCreate: boolean;
	subGroups: SubGroup[];
}

/** One object of a family as read from its file. */
export interface MechanicObject {
	family: string;
	key: string;
	/** The key segment addressing the object's block in its file: key, or key#n for the n-th repeat. */
	editKey: string;
	file: string;
	origin: FileOrigin;
	name: string;
	nameKey: string;
	descKey: string;
	descLoc: string | null;
	icon: string | null;
	iconKind: IconKind;
	color: [number, number, number] | null;
	scalars: ScalarField[];
	modifierBlocks: ModifierBlock[];
	listFields: ListField[];
	selfModifier: boolean;
	selfRows: KeyValueRow[];
	scriptBlocks: ScriptBlock[];
	ordered: boolean;
	orderedChildren: OrderedChild[];
	subGroups: SubGroup[];
	eventRefs: EventRefField[];
	/** The religion group of a religious school; null otherwise. */
	group: string | null;
	rawExtra: string[];
	/** The block's text from "{" to "}"; "" when it cannot be located. */
	raw: string;
}

/** The answer of `get_mechanics`. */
export interface MechanicsList {
	meta: MechanicFamily;
	objects: MechanicObject[];
}

/** The answer of `scaffold_mechanic`. */
export interface MechanicScaffold {
	key: string;
	file: string;
	/** The complete top-level statement, without a trailing line break. */
	text: string;
	/** The name entry, then the description entry. */
	locEntries: KeyValueRow[];
	group: string | null;
	groupNested: boolean;
	gfxFile: string | null;
	gfxText: string | null;
}

/** The answer of the scaffold commands of the estate objects and the rebel types. */
export interface ObjectScaffold {
	key: string;
	file: string;
	/** The complete top-level statement, without a trailing line break. */
	text: string;
	locEntries: KeyValueRow[];
}

/** One events file naming an object's key, with how often. */
export interface MechanicEventRef {
	file: string;
	origin: FileOrigin;
	count: number;
}
