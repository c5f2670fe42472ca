; Without file system access, no option may name a file, wherever on the
; command line filesystem-access is given.
; COMMAND-LINE: --regular-output-channel={dir}/refused.txt --filesystem-access=false {file}
; EXIT: 1
; STDERR-CONTAINS: file system access is disabled by the option filesystem-access
(check-sat)
