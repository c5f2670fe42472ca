; Timeout cores of checks that end within the limit: a satisfiable set has
; the empty core, an unsatisfiable one a subset that is unsat; with
; assumptions the core is made of assumptions, the assertions being added
; to every check, the first one too (assumptions that contradict the
; assertions are not satisfiable).
; COMMAND-LINE: --produce-unsat-cores --print-cores-full
; EXPECT: sat
; EXPECT: unsat
; EXPECT: (
; EXPECT: (not a)
; EXPECT: )
; EXPECT: unsat
; EXPECT: (
; EXPECT: a
; EXPECT: b
; EXPECT: nb
; EXPECT: )
(set-logic QF_UF)
(declare-const a Bool)
(declare-const b Bool)
(define-fun nb () Bool (not b))
(assert (or a b))
(assert a)
(get-timeout-core)
(get-timeout-core-assuming ((not a)))
(assert true)
(assert b)
(assert nb)
(get-timeout-core)
