NDefines = {
NGame = {
	START_DATE = "1444.11.11", -- the first playable day
	END_DATE = "1821.1.2",
	MAX_ROWS = 12,
	DEBUG_MODE = false,
},
NDiplomacy={
	TRUCE_YEARS = 5,
},
}
