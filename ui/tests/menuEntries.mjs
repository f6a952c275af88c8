// The Tools menu's entries in order, "—" for a separator: what the menu model builds and what the editor's
// page shows, as no entry there has a shortcut or a check mark.
export const TOOLS_MENU_ENTRIES = [
	'Decisions…',
	'Events…',
	'Missions…',
	'Government names…',
	'Estates…',
	'Rebels…',
	'Technology…',
	'Ideas…',
	'Mechanics…',
	'Empires…',
	'Color Pools…',
	'Dynasties…',
	'—',
	'Scripted Triggers/Effects…',
	'On Actions…',
	'Localisation…',
	'Defines…'
];
