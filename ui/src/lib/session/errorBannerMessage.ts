// The banner's message for a failure that nothing else handled: an uncaught error or an unhandled rejection.

/** The parts of an uncaught error event the message is taken from. */
export interface UncaughtErrorLike {
	message?: string;
	error?: unknown;
}

/** The event's message; else the text form of its error object; else "unknown error". */
export function uncaughtErrorMessage(event: UncaughtErrorLike): string {
	if (event.message) return event.message;
	if (event.error !== undefined && event.error !== null) return textForm(event.error);
	return 'unknown error';
}

/** The reason's `message` when it has one; else its text form; "unhandled promise rejection" when that is empty. */
export function unhandledRejectionMessage(reason: unknown): string {
	if (reason === undefined || reason === null) return 'unhandled promise rejection';
	const message = (reason as { message?: unknown }).message;
	if (typeof message === 'string' && message !== '') return message;
	return textForm(reason) || 'unhandled promise rejection';
}

function textForm(value: unknown): string {
	try {
		return String(value);
	} catch {
		// An object without a prototype has no text form.
		return '';
	}
}
