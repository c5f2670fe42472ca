; COMMAND-LINE: --model-cores=simple
; EXPECT: sat
; EXPECT: (
; EXPECT: (define-fun q () Bool true)
; EXPECT: )
; EXPECT: sat
; EXPECT: (
; EXPECT: (define-fun r () Bool true)
; EXPECT: )
; Only the symbols whose values make the assertions true are shown: one
; literal justifies each clause. A symbol that preprocessing solved (p
; below, by the unit assertion) is fixed by its substitution and is not
; part of the core.
(set-logic QF_UF)
(set-option :produce-models true)
(set-option :incremental true)
(declare-const p Bool)
(declare-const q Bool)
(declare-const r Bool)
(assert (or p q))
(assert (or (not p) r))
(push 1)
(assert (not p))
(check-sat)
(get-model)
(pop 1)
(assert p)
(check-sat)
(get-model)
