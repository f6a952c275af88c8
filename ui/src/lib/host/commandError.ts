// What a failed command call tells the user. The host answers a command it does not have (one of a part not
// built yet) with "Command {name} not found", which names no fault of the user's: that says what is missing.

const UNKNOWN_COMMAND = /^Command .+ not found$/s;

/** The text of a failed call of the command behind `what` (say "Validation"): the host's own message, or, for a
 * command this build lacks, "{what} is not available yet". */
export function commandMessage(error: unknown, what: string): string {
	const text = error instanceof Error ? error.message : String(error);
	return UNKNOWN_COMMAND.test(text) ? `${what} is not available yet` : text;
}
