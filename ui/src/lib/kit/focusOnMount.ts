// Attachments that give a freshly shown field the focus, for forms that open to be typed into at once.

export function focusOnMount(field: HTMLElement) {
	field.focus();
}

/** Also selects the text, so that typing replaces what the field held. */
export function focusAndSelectOnMount(field: HTMLInputElement) {
	field.focus();
	field.select();
}
