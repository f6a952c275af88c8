// The map's tools by the name a mode row gives them (`ModeRecord.tools`), and the icon layer under them: what the
// editor hands the canvas, which names none of them. A tool is its row here and its files in its own folder.
import { adjacencyToolRow } from './adjacency/adjacencyToolRow';
import { historyToolRow } from './brushes/historyToolRow';
import { climateToolRow } from './climate/climateToolRow';
import { colonialToolRow } from './colonial/colonialToolRow';
import { developmentToolRow } from './development/developmentToolRow';
import { geographyToolRow } from './geography/geographyToolRow';
import { iconToolRow } from './icons/iconToolRow';
import { provinceColorsToolRow } from './provinceColors/provinceColorsToolRow';
import type { MapTools } from './surface/mapTool';
import { terrainToolRow } from './terrain/terrainToolRow';
import { tradeToolRow } from './trade/tradeToolRow';

export const MAP_TOOLS: MapTools = {
	icons: iconToolRow,
	byName: {
		history: historyToolRow,
		development: developmentToolRow,
		climate: climateToolRow,
		terrain: terrainToolRow,
		provinceColors: provinceColorsToolRow,
		geography: geographyToolRow,
		adjacency: adjacencyToolRow,
		trade: tradeToolRow,
		colonial: colonialToolRow
	}
};
