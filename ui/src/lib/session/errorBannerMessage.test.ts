// Tests of the banner's message choice for uncaught errors and unhandled rejections.
import { describe, expect, it } from 'vitest';
import { uncaughtErrorMessage, unhandledRejectionMessage } from './errorBannerMessage';

describe('uncaughtErrorMessage', () => {
	it.each([
		{ name: 'the event message first', event: { message: 'boom', error: new Error('other') }, text: 'boom' },
		{ name: 'else the error object as text', event: { message: '', error: new TypeError('bad') }, text: 'TypeError: bad' },
		{ name: 'a thrown string', event: { message: '', error: 'plain' }, text: 'plain' },
		{ name: 'nothing at all', event: { message: '', error: null }, text: 'unknown error' },
		{ name: 'no fields', event: {}, text: 'unknown error' }
	])('$name', ({ event, text }) => {
		expect(uncaughtErrorMessage(event)).toBe(text);
	});
});

describe('unhandledRejectionMessage', () => {
	it.each([
		{ name: 'an error message', reason: new Error('no such file'), text: 'no such file' },
		{ name: 'an error without message as text', reason: new Error(''), text: 'Error' },
		{ name: 'a rejected command text', reason: 'Command foo not found', text: 'Command foo not found' },
		{ name: 'an object with a message', reason: { message: 'from an object' }, text: 'from an object' },
		{ name: 'a number', reason: 404, text: '404' },
		{ name: 'no reason', reason: undefined, text: 'unhandled promise rejection' },
		{ name: 'null', reason: null, text: 'unhandled promise rejection' },
		{ name: 'an empty text', reason: '', text: 'unhandled promise rejection' },
		{ name: 'an object without a text form', reason: Object.create(null), text: 'unhandled promise rejection' }
	])('$name', ({ reason, text }) => {
		expect(unhandledRejectionMessage(reason)).toBe(text);
	});
});
