// Tests of the text shown for a failed command call.
import { describe, expect, it } from 'vitest';
import { commandMessage } from './commandError';

describe('commandMessage', () => {
	it.each([
		['the host answer for a missing command', 'Command validate_all not found', 'Validation is not available yet'],
		['a missing file is the user’s to mend', 'File not found: map/terrain.bmp', 'File not found: map/terrain.bmp'],
		['a message only ending like it', 'Province 12 of Command post not found in the map', 'Province 12 of Command post not found in the map'],
		['an Error object', new Error('Cannot write mod/x.txt'), 'Cannot write mod/x.txt']
	])('%s', (_name, error, shown) => {
		expect(commandMessage(error, 'Validation')).toBe(shown);
	});
});
