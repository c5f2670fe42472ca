; COMMAND-LINE: --produce-models --print-success false
; EXPECT: true
; EXPECT: false
(get-option :produce-models)
(get-option :print-success)
