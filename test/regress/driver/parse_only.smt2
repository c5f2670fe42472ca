; --parse-only reads the script and runs nothing but what later commands
; need to parse; a parse error is still reported.
; COMMAND-LINE: --parse-only
; EXPECT-ERROR
; EXIT: 2
(set-logic QF_UF)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-fun a () U)
(define-fun g ((x U)) U (f x))
(assert (= (g (f a)) a)))
(check-sat)
