// A terrain category for the terrain tests: no modifiers, an override list, unless told otherwise.
import type { TerrainCategory } from './terrainModel';

export function category(key: string, values: Partial<TerrainCategory> = {}): TerrainCategory {
	return {
		key,
		name: key,
		color: [1, 2, 3],
		isWater: false,
		hasOverrideBlock: true,
		movementCost: null,
		defence: null,
		localDefensiveness: null,
		localDevelopmentCost: null,
		supplyLimit: null,
		allowedNumOfBuildings: null,
		nationDesignerCostMultiplier: null,
		...values
	};
}
