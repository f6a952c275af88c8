// The list rules of the chip list and the name list inputs.

/** The chips after adding `text`, or null when it adds nothing (empty, or already a chip). */
export function addChip(chips: readonly string[], text: string, upper: boolean): string[] | null {
	const trimmed = text.trim();
	const chip = upper ? trimmed.toUpperCase() : trimmed;
	if (chip === '' || chips.includes(chip)) return null;
	return [...chips, chip];
}

/** One name per line: lines split at line feeds (with or without carriage return), trimmed, empty ones dropped. */
export function nameLines(text: string): string[] {
	return text
		.split(/\r?\n/)
		.map((line) => line.trim())
		.filter((line) => line !== '');
}

export function nameCountText(count: number): string {
	return count === 1 ? '1 name' : `${count} names`;
}
