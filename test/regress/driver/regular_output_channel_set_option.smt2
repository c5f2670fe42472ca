; Setting the regular output channel in the script moves the answers of
; the later commands.
; EXPECT: success
; EXPECT: success
; EXPECT-STDERR: success
; EXPECT-STDERR: sat
(set-option :print-success true)
(set-option :regular-output-channel "stderr")
(set-logic QF_UF)
(check-sat)
