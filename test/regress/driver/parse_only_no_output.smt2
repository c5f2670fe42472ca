; --parse-only prints nothing for a well-formed script.
; COMMAND-LINE: --parse-only
(set-logic QF_UF)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-fun a () U)
(define-fun g ((x U)) U (f x))
(assert (= (g a) a))
(check-sat)
(get-model)
(echo "not printed")
