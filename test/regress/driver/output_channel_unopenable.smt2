; A file that cannot be opened is refused with the system's reason.
; COMMAND-LINE: --regular-output-channel={dir}/no/such/directory/out.txt {file}
; EXIT: 1
; STDERR-CONTAINS: tovra: Cannot open file: `
; STDERR-CONTAINS: /no/such/directory/out.txt': No such file or directory
(check-sat)
