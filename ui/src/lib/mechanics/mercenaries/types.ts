// The mercenary-company records of the province panel's Military & Unrest tab, as the core answers them.
import type { FileOrigin, ModifierBlock } from '../types';

export type MercenaryScalarKind = 'num' | 'int' | 'bool' | 'str';

export interface MercenaryScalarField {
	key: string;
	kind: MercenaryScalarKind;
	present: boolean;
	value: string;
}

export interface MercenaryCompany {
	key: string;
	file: string;
	origin: FileOrigin;
	homeProvince: number;
	nameKey: string;
	nameLoc: string | null;
	scalars: MercenaryScalarField[];
	/** The bare words of the sprites block, joined by one space. */
	sprites: string;
	spritesPresent: boolean;
	triggerPresent: boolean;
	modifier: ModifierBlock;
	rawExtra: string[];
	raw: string;
}

export interface ProvinceMercenaries {
	companies: MercenaryCompany[];
	projectFile: string;
}

/** Where new companies go until an answer names the file. */
export const MERCENARY_PROJECT_FILE = 'common/mercenary_companies/zz_rktoolkit_mercenaries.txt';
