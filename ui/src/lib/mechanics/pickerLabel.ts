// A value picker's name as the fields show it in their placeholders: "subject_type" reads "subject type".

/** The picker's name with its first "_" turned into a space. */
export function pickerLabel(picker: string): string {
	return picker.replace('_', ' ');
}
